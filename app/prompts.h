#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The window's questions: "Save changes?" before the program is dropped,
// and the plain Yes/No questions of Clear and Copy.
class Prompts
{
    Q_DECLARE_TR_FUNCTIONS(Prompts)

public:
    enum SaveAnswer { Save, Discard, Cancel };

    static SaveAnswer askSaveChanges(QWidget *parent);
    static bool askYesNo(const QString &text);
};
