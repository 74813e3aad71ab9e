#pragma once

#include <QJsonObject>

class Program;

// The program as the editor shows it after opening: halfhour mode, per
// half-hour the base impulses, interval records (both as the file holds
// them), what the pairs give step by step as the unit runs it, and the part
// statuses, and the heaters that are on. The shape of `info --json`.
class ProgramDescription
{
public:
    static QJsonObject describe(const Program &program);
};
