#include "app/languageswitch.h"

#include "app/icons.h"
#include "app/languagesettings.h"
#include "model/programstore.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// The texts keep the main window's context, where the catalogue has them.
QString windowText(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

LanguageSwitch::LanguageSwitch(QMenu *menu, QWidget *dialogParent)
    : m_menu(menu)
    , m_dialogParent(dialogParent)
    , m_actionEnglish(
          new QAction(Icons::englishFlag(), windowText(QT_TRANSLATE_NOOP("MainWindow", "English"))))
    , m_actionRussian(
          new QAction(Icons::russianFlag(), windowText(QT_TRANSLATE_NOOP("MainWindow", "Russian"))))
    , m_group(new QActionGroup(this))
{
    m_actionEnglish->setCheckable(true);
    m_actionRussian->setCheckable(true);
    // Beside a flag a style shows the check only as a frame round the flag.
    m_actionEnglish->setIconVisibleInMenu(false);
    m_actionRussian->setIconVisibleInMenu(false);
    m_group->setExclusive(true);
    m_group->addAction(m_actionEnglish);
    m_group->addAction(m_actionRussian);
    m_menu->addAction(m_actionRussian);
    m_menu->addAction(m_actionEnglish);
}

LanguageSwitch::~LanguageSwitch()
{
    delete m_actionEnglish;
    delete m_actionRussian;
}

void LanguageSwitch::setUp()
{
    if (!m_translatorRu.load(QStringLiteral(":/i18n/Mevolta_ru_RU")))
        qDebug("Russian translation not loaded");
    if (!m_translatorEn.load(QStringLiteral(":/i18n/Mevolta_en_US")))
        qDebug("English translation not loaded");
    // Qt's own texts (the buttons of message boxes, the file and print
    // dialogs) in Russian, from the system's translations where installed.
    m_qtRu.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    // Read as program files are: a pipe, a folder or a huge file in its
    // place counts as no file. Where both the current folder and the
    // user's folder hold a choice, the later one is the user's last.
    LanguageSettings::Language language = LanguageSettings::Russian;
    bool read = false;
    QDateTime readTime;
    for (const QString &path : {currentFolderFile(), userFolderFile()}) {
        LanguageSettings::Language found = LanguageSettings::Russian;
        const QDateTime time = QFileInfo(path).lastModified();
        if ((!read || time > readTime) && LanguageSettings::readFile(path, &found)) {
            language = found;
            readTime = time;
            read = true;
        }
    }
    const bool english = language == LanguageSettings::English;
    install(english ? English : Russian);
    if (english)
        m_menu->setIcon(Icons::englishFlag());
    else if (read)
        m_menu->setIcon(Icons::russianFlag());
}

void LanguageSwitch::choose(QObject *action)
{
    if (action == m_actionEnglish) {
        save(QStringLiteral("English"));
        m_menu->setIcon(Icons::englishFlag());
        install(English);
    } else if (action == m_actionRussian) {
        save(QStringLiteral("Russian"));
        m_menu->setIcon(Icons::russianFlag());
        install(Russian);
    }
}

void LanguageSwitch::install(Language language)
{
    QCoreApplication::removeTranslator(&m_translatorRu);
    QCoreApplication::removeTranslator(&m_translatorEn);
    QCoreApplication::removeTranslator(&m_qtRu);
    if (language == English) {
        QCoreApplication::installTranslator(&m_translatorEn);
        m_actionEnglish->setChecked(true);
    } else {
        if (!m_qtRu.isEmpty())
            QCoreApplication::installTranslator(&m_qtRu);
        QCoreApplication::installTranslator(&m_translatorRu);
        m_actionRussian->setChecked(true);
    }
    m_language = language;
    // The chosen language is marked plainly: a check mark (the flags stay
    // on the menu's title) and bold text.
    for (QAction *action : {m_actionEnglish, m_actionRussian}) {
        QFont font = action->font();
        font.setBold(action->isChecked());
        action->setFont(font);
    }
}

void LanguageSwitch::retranslate()
{
    m_actionEnglish->setText(windowText(QT_TRANSLATE_NOOP("MainWindow", "English")));
    m_actionRussian->setText(windowText(QT_TRANSLATE_NOOP("MainWindow", "Russian")));
}

QString LanguageSwitch::currentFolderFile() const
{
    return QDir::currentPath() + m_fileName;
}

QString LanguageSwitch::userFolderFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/trInfo.save");
}

void LanguageSwitch::save(const QString &name)
{
    // Nothing is opened that could hold the window up: a pipe or a device
    // in the file's place is refused, and the file is written beside it and
    // put in place whole.
    const QString path = currentFolderFile();
    const QFileInfo info(path);
    QString reason;
    if (info.exists() && !info.isFile() && !info.isDir())
        reason = tr("It is not an ordinary file but a device, a pipe or a socket, so nothing is written "
                    "to it.");
    else if (ProgramStore::writeWhole(path, LanguageSettings::toBytes(name), &reason))
        return;
    // A folder the program may not write, such as its installation folder
    // when started from the Start menu: the choice is kept in the user's
    // own folder, and read from there next time.
    const QString userFile = userFolderFile();
    QString userReason;
    if (QDir().mkpath(QFileInfo(userFile).path())
        && ProgramStore::writeWhole(userFile, LanguageSettings::toBytes(name), &userReason)) {
        qDebug() << "Language kept in" << userFile << "since" << path << "cannot be written:" << reason;
        return;
    }
    QMessageBox::information(m_dialogParent,
                             windowText(QT_TRANSLATE_NOOP("MainWindow", "Unable to open file")),
                             QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason, QMessageBox::Ok);
}
