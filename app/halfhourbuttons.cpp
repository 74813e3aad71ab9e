/*
 * Holds the two half-hour buttons and the status note, and shows or hides them together. The state
 * last passed to show() is remembered, so that a language change can rebuild the texts without
 * asking the model. The buttons and their group are public, since the user of this class listens
 * to the group for choices.
 */
#include "app/halfhourbuttons.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

HalfhourButtons::HalfhourButtons(QWidget *window, QStatusBar *statusBar)
    : QObject(window)
    , firstHalfhourButton(new QPushButton(window))
    , secondHalfhourButton(new QPushButton(window))
    , halfhourGroup(new QButtonGroup(this))
    , m_status(new QLabel(window))
{
    firstHalfhourButton->setObjectName(QStringLiteral("firstHalfhourButton"));
    firstHalfhourButton->setMinimumSize(64, 40);
    firstHalfhourButton->setCheckable(true);
    // The first button starts checked, matching the initial half-hour 0.
    firstHalfhourButton->setChecked(true);
    firstHalfhourButton->hide();
    secondHalfhourButton->setObjectName(QStringLiteral("secondHalfhourButton"));
    secondHalfhourButton->setMinimumSize(64, 40);
    secondHalfhourButton->setCheckable(true);
    secondHalfhourButton->setChecked(false);
    secondHalfhourButton->hide();
    halfhourGroup->addButton(firstHalfhourButton);
    halfhourGroup->addButton(secondHalfhourButton);
    halfhourGroup->setExclusive(true);
    m_status->setObjectName(QStringLiteral("halfhourStatus"));
    m_status->hide();
    statusBar->addPermanentWidget(m_status);
    // Comes last because it ends in show(), which touches the buttons and the note; with the
    // initial state everything stays hidden.
    retranslate();
}

void HalfhourButtons::placeIn(QBoxLayout *row, int index)
{
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("halfhourColumn"));
    column->setSpacing(4);
    column->addWidget(firstHalfhourButton);
    column->addWidget(secondHalfhourButton);
    // The stretch takes the spare height and keeps both buttons at the top.
    column->addStretch();
    row->insertLayout(index, column);
}

void HalfhourButtons::retranslate()
{
    firstHalfhourButton->setText(tr("First\nHalfhour"));
    secondHalfhourButton->setText(tr("Second\nHalfhour"));
    // The buttons' own names, without the line break of their captions.
    firstHalfhourButton->setAccessibleName(tr("First half-hour"));
    secondHalfhourButton->setAccessibleName(tr("Second half-hour"));
    // The note's text is set only in show(), so the last state is shown again in the new language.
    show(m_halfhourMode, m_halfhour);
}

void HalfhourButtons::show(bool halfhourMode, int halfhour)
{
    m_halfhourMode = halfhourMode;
    m_halfhour = halfhour;
    firstHalfhourButton->setVisible(halfhourMode);
    secondHalfhourButton->setVisible(halfhourMode);
    if (!halfhourMode) {
        // Checking the first unchecks the second through the exclusive group. The group's signals
        // are not blocked here, so a real change is reported as a toggle, unlike in check().
        firstHalfhourButton->setChecked(true);
        m_status->clear();
        m_status->hide();
        return;
    }
    m_status->setText(halfhour == 0 ? tr("Two half-hours; the first is shown")
                                    : tr("Two half-hours; the second is shown"));
    m_status->show();
}

void HalfhourButtons::check(int halfhour)
{
    // Only the group is silenced: the buttons still switch each other off. Without it, following
    // the model would look like a user's choice and run the half-hour command again.
    const QSignalBlocker blocker(halfhourGroup);
    (halfhour == 0 ? firstHalfhourButton : secondHalfhourButton)->setChecked(true);
}
