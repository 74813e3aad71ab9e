#pragma once

#include <QJsonObject>

class Program;

// The program as the editor shows it after opening: halfhour mode, per
// half-hour the base impulses, interval records and part statuses, and the
// heaters that are on. The shape of `info --json`.
class ProgramDescription
{
public:
    static QJsonObject describe(const Program &program);
};
