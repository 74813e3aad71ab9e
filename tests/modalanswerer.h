#pragma once

// Answers the message boxes a command opens: a timer looks for the active
// modal box, notes what it says and presses the wanted button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

struct SeenBox
{
    QString title;
    QString text;
    QString informative;
    QString detail;
    QString objectName;
    QStringList buttons;
    QString defaultButton; // the one Enter presses; empty for none
    bool hasParent = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class ModalAnswerer
{
public:
    // Each entry is the text of the button to press on the next box; an
    // empty entry presses Escape, Enter presses Enter where the keyboard's
    // focus is. Boxes beyond the list get Escape.
    static inline const QString Enter = QStringLiteral("<Enter>");

    explicit ModalAnswerer(const QStringList &answers = {})
        : m_answers(answers)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    QList<SeenBox> seen;
    // Buttons are pressed with a click of the mouse on them, not click().
    bool withMouse = false;

private:
    void poll()
    {
        QMessageBox *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The box being answered is left alone; once it is destroyed the
        // guarded pointer clears, so a later box at the same address counts
        // as a new one.
        if (!box || !box->isVisible() || m_last == box)
            return;
        m_last = box;
        SeenBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.informative = box->informativeText();
        s.detail = box->detailedText();
        s.objectName = box->objectName();
        s.hasParent = box->parentWidget() != nullptr;
        s.icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            s.buttons << b->text();
        if (box->defaultButton())
            s.defaultButton = box->defaultButton()->text();
        seen << s;
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        QTimer::singleShot(0, box, [box, answer, mouse = withMouse] {
            if (answer.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            if (answer == Enter) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton *b : box->buttons()) {
                if (b->text().remove(QLatin1Char('&')) == answer) {
                    if (mouse)
                        QTest::mouseClick(b, Qt::LeftButton);
                    else
                        b->click();
                    return;
                }
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
    }

    QStringList m_answers;
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};
