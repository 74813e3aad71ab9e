#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The run-time switch between Russian (the default) and English: the two
// catalogues, the two checkable actions of Settings ▸ Language with the
// menu's flag, and the one-string settings file "trInfo.save" in the current
// folder that keeps the choice (in the user's application-data folder where
// the current folder cannot be written).
class LanguageSwitch : public QObject
{
    Q_OBJECT

public:
    enum Language { Russian = 0, English = 1 };

    // Adds the two actions to menu; boxes are shown over dialogParent.
    LanguageSwitch(QMenu *menu, QWidget *dialogParent);
    ~LanguageSwitch() override;

    QAction *actionEnglish() const { return m_actionEnglish; }
    QAction *actionRussian() const { return m_actionRussian; }
    int language() const { return m_language; }

    // Loads the catalogues and installs the one the settings file names
    // (Russian when there is none).
    void setUp();
    // Switches to the language of the action, when it is one of the two,
    // and keeps the choice in the settings file.
    void choose(QObject *action);
    // The actions' own texts in the language now installed.
    void retranslate();

private:
    void install(Language language);
    void save(const QString &name);
    QString currentFolderFile() const;
    static QString userFolderFile();

    QMenu *m_menu;
    QWidget *m_dialogParent;
    QAction *m_actionEnglish;
    QAction *m_actionRussian;
    QActionGroup *m_group;
    QTranslator m_translatorRu;
    QTranslator m_translatorEn;
    QTranslator m_qtRu;
    QString m_fileName = QStringLiteral("/trInfo.save");
    int m_language = Russian;
};
