#pragma once

// The main window with its file and print dialogs replaced: each command
// takes the name the test prepared instead of asking a person.

#include "app/mainwindow.h"

#include <QAction>
#include <QtTest>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>

// The user's settings (the recent files) go to a folder of the test run's
// own, before the window reads them: an INI file there, also on Windows,
// where the native settings are the user's registry and ignore the folder.
struct TemporarySettings
{
    TemporarySettings()
    {
        static QTemporaryDir folder;
        if (QCoreApplication::organizationName().isEmpty())
            QCoreApplication::setOrganizationName(QStringLiteral("MevoltaTests"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
};

class TestableMainWindow : private TemporarySettings, public MainWindow
{
public:
    explicit TestableMainWindow(Dialog *splash = nullptr)
        : TemporarySettings()
        , MainWindow(splash)
    {}

    // Triggers one of the window's actions by its object name ("actionSave",
    // "actionUndo", ...), as its menu entry, button or key would.
    void trigger(const char *action)
    {
        QAction *found = findChild<QAction *>(QString::fromLatin1(action));
        QVERIFY2(found, action);
        found->trigger();
    }

    QString nextOpen;
    QString nextSave;
    QString nextExport;
    QString nextSheet;
    bool acceptPrint = false;
    QString printFile; // where an accepted print goes, as PDF
    int dialogsShown = 0;

protected:
    QString openFileName() override
    {
        ++dialogsShown;
        return nextOpen;
    }

    QString saveFileName() override
    {
        ++dialogsShown;
        return nextSave;
    }

    QString exportFileName() override
    {
        ++dialogsShown;
        return nextExport;
    }

    QString sheetFileName() override
    {
        ++dialogsShown;
        return nextSheet;
    }

    bool acceptPrintDialog(QPrinter *printer) override
    {
        ++dialogsShown;
        if (acceptPrint && !printFile.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printFile);
        }
        return acceptPrint;
    }
};
