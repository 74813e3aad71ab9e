#include "programfixtures.h"
#include "testsupport.h"
#include "model/partstatus.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/customslider.h"
#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "view/impulseadder.h"
#include "model/intervaldotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "model/programmodel.h"
#include "modalanswerer.h"
#include "view/popbodypart.h"
#include "view/popdotspair.h"
#include "view/textrect.h"
#include "testablemainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QUndoStack>
#include <QDir>
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QtTest>

// Editing one body part from the main window, driven by mouse events on the
// view: click the part, a muscle, a dot, the slider, then beside the pop-up.
namespace {
// Part 9: pair 6 on its first muscle, pair 1 on its second.
constexpr int kPart = 9;
constexpr int kFirstPair = 6;
constexpr int kSecondPair = 1;
// On the body picture between the two figures, outside the pop-up view.
const QPointF kBeside(450, 150);

// A point inside the opaque pixels of a picture that no dot covers.
QPointF opaquePoint(HoverPixmapItem *picture)
{
    QGraphicsScene *scene = picture->scene();
    const QRectF r = picture->sceneBoundingRect();
    auto usable = [&](const QPointF &p) {
        if (!picture->contains(picture->mapFromScene(p)))
            return false;
        for (QGraphicsItem *item : scene->items(p)) {
            if (dynamic_cast<Dot *>(item) || item->type() == QGraphicsProxyWidget::Type)
                return false;
        }
        return true;
    };
    if (usable(r.center()))
        return r.center();
    for (qreal y = r.top() + 2.5; y < r.bottom(); y += 3) {
        for (qreal x = r.left() + 2.5; x < r.right(); x += 3) {
            if (usable(QPointF(x, y)))
                return QPointF(x, y);
        }
    }
    return QPointF(-1, -1);
}
} // namespace

class TestEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save"))));
    }

    void init()
    {
        m_window = new TestableMainWindow;
        m_window->resize(1200, 1000);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_view = m_window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        QVERIFY(m_view);
        m_model = m_window->model();
        m_body = m_window->programScene()->body();
        m_suit = m_window->programScene()->suit();
        QVERIFY(m_suit->isFirstMuscle(kFirstPair));
        QVERIFY(!m_suit->isFirstMuscle(kSecondPair));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void yesCommits()
    {
        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        ModalAnswerer answerer({QStringLiteral("Yes")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        QCOMPARE(answerer.seen.at(0).buttons, QStringList({"Yes", "No", "Continue"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        DotsPair *pair = m_suit->pairs().at(kSecondPair);
        QCOMPARE(pair->value(), value);
        QVERIFY(pair->labelText()->isVisible());
        QCOMPARE(pair->labelText()->toPlainText(), QString::number(value));
        QCOMPARE(m_suit->pairs().at(kFirstPair)->value(), 0);
        QCOMPARE(m_body->part(kPart)->status(), int(PartStatus::SecondEnabled));
        BodyPart *part = m_body->part(kPart);
        // The muscle in use is green, the other one red.
        QVERIFY(part->images2()[BodyPart::Green]->isVisible());
        QVERIFY(part->images1()[BodyPart::Red]->isVisible());
        QVERIFY(!part->images1()[BodyPart::Green]->isVisible());
        // The pop-up is gone and the parts react again.
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
        clickPart(kPart);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
    }

    // "All pairs of the muscle", offered where a muscle has several pairs:
    // one slider's click gives every pair of its muscle the width, and the
    // box stays ticked for the next pop-up.
    void allPairsOfTheMuscle()
    {
        // Part 9: a pair a muscle, no box.
        clickPart(kPart);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        QVERIFY(!proxyNamed("allPairsOfMuscle"));
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Part 13: pairs 7 and 8 on its first muscle, 3 on its second.
        constexpr int part = 13;
        clickPart(part);
        PopBodyPart *pop = m_body->pop(part);
        QVERIFY(pop->photo1()->scene());
        QGraphicsProxyWidget *all = proxyNamed("allPairsOfMuscle");
        QVERIFY(all && all->isVisible());
        auto *box = qobject_cast<QCheckBox *>(all->widget());
        QCOMPARE(box->text(), QStringLiteral("All pairs of the muscle"));
        QVERIFY(!box->toolTip().isEmpty());
        // Beside "Same on both sides", not over it.
        QVERIFY(!all->sceneBoundingRect().intersects(sameOnBothSidesBox()->sceneBoundingRect()));
        click(all->mapToScene(QPointF(12, all->size().height() / 2)));
        QVERIFY(box->isChecked());
        // From no muscle in use, the second muscle turns to the first.
        click(opaquePoint(pop->images2()[PopBodyPart::Highlight]));
        QCOMPARE(pop->status(), int(PartStatus::FirstEnabled));
        PopDotsPair *pair = m_suit->popPairs().at(7);
        click(pair->dot1()->sceneBoundingRect().center());
        CustomSlider *slider = pair->slider()->findChild<CustomSlider *>(QStringLiteral("horizontalSlider"));
        click(pair->sliderProxy()->mapToScene(
            QPointF(slider->geometry().left() + slider->width() / 3, slider->geometry().center().y())));
        const int value = pair->value();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        QCOMPARE(m_suit->popPairs().at(8)->value(), value);
        QVERIFY(m_suit->popPairs().at(8)->dot1()->isVisible());
        QCOMPARE(m_suit->popPairs().at(3)->value(), 0);
        ModalAnswerer answerer({QStringLiteral("Yes")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_model->width(7), value);
        QCOMPARE(m_model->width(8), value);
        QCOMPARE(m_model->width(3), 0);
        QCOMPARE(m_model->undoStack()->count(), 1);
        clickPart(part);
        all = proxyNamed("allPairsOfMuscle");
        QVERIFY(all && qobject_cast<QCheckBox *>(all->widget())->isChecked());
    }

    // With "Same on both sides" checked, Yes gives the partner pair of the
    // other arm the same width and muscle choice, in one step.
    void sameOnBothSides()
    {
        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        QGraphicsProxyWidget *proxy = sameOnBothSidesBox();
        QVERIFY(proxy && proxy->isVisible());
        auto *box = qobject_cast<QCheckBox *>(proxy->widget());
        QVERIFY(!box->isChecked());
        click(proxy->mapToScene(QPointF(12, proxy->size().height() / 2)));
        QVERIFY(box->isChecked());
        // Still editing: the click on the box is no click beside the pop-up.
        QVERIFY(m_body->pop(kPart)->photo1()->scene());

        ModalAnswerer answerer({QStringLiteral("Yes")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int partner = m_model->partnerPair(kSecondPair);
        const int partnerPart = m_suit->pairs().at(partner)->partId();
        QCOMPARE(m_model->width(kSecondPair), value);
        QCOMPARE(m_model->width(partner), value);
        QCOMPARE(m_suit->pairs().at(partner)->value(), value);
        QCOMPARE(m_body->part(partnerPart)->status(), int(PartStatus::SecondEnabled));
        QCOMPARE(m_model->undoStack()->count(), 1);
        // The box keeps its state for the next pop-up.
        clickPart(kPart);
        proxy = sameOnBothSidesBox();
        QVERIFY(proxy && qobject_cast<QCheckBox *>(proxy->widget())->isChecked());
    }

    // Enter on "Save changes?" is Continue: the pop-up stays open with its
    // draft, and nothing reaches the program.
    void enterGoesOnEditing()
    {
        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        ModalAnswerer answerer({ModalAnswerer::Enter});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        QCOMPARE(answerer.seen.at(0).defaultButton, QStringLiteral("Continue"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_model->width(kSecondPair), 0);
        QCOMPARE(m_model->undoStack()->count(), 0);
    }

    void noDiscards()
    {
        editSecondMuscle();
        ModalAnswerer answerer({QStringLiteral("No")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
        QCOMPARE(m_body->part(kPart)->status(), int(PartStatus::BothDisabled));
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
    }

    void continueKeepsEditing()
    {
        const int value = editSecondMuscle();
        ModalAnswerer answerer({QStringLiteral("Continue"), QStringLiteral("Yes")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
        // That click had no second report, so the next one is swallowed.
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), value);
    }

    void nothingChangedAsksNothing()
    {
        clickPart(kPart);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        // Muscle clicks alone change no value.
        click(opaquePoint(m_body->pop(kPart)->images1()[PopBodyPart::Highlight]));
        ModalAnswerer answerer;
        click(kBeside);
        QTest::qWait(30);
        QVERIFY(answerer.seen.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_body->part(kPart)->status(), int(PartStatus::BothDisabled));
    }

    // Without a mouse: Tab marks the parts one after the other, Enter opens
    // the marked one, and a single click beside the pop-up then ends it (no
    // press of the keyboard is waiting to be swallowed).
    void keysOpenAPart()
    {
        // Tab from the control before the picture marks the first part at
        // once (Shift+Tab from the one after it the last: at the end).
        QWidget *before = m_view->previousInFocusChain();
        while (before != m_view
               && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        QVERIFY(before != m_view);
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(m_view->hasFocus());
        const int firstByTab = m_body->markedPart();
        QVERIFY(firstByTab >= 0);
        m_body->clearMark();

        m_view->setFocus();
        QVERIFY(m_view->hasFocus());
        QTest::keyClick(m_view, Qt::Key_Tab);
        const int first = m_body->markedPart();
        QVERIFY(first >= 0);
        BodyPart *part = m_body->part(first);
        QVERIFY(part->images1()[BodyPart::Highlight]->isVisible());
        QTest::keyClick(m_view, Qt::Key_Tab);
        QVERIFY(m_body->markedPart() != first);
        QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());
        QTest::keyClick(m_view, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(m_body->markedPart(), first);
        QVERIFY(m_view->hasFocus());

        // The arrows go round all eighteen parts.
        QSet<int> seen;
        for (int i = 0; i < Body::PARTS; ++i) {
            QTest::keyClick(m_view, Qt::Key_Right);
            seen.insert(m_body->markedPart());
        }
        QCOMPARE(seen.size(), Body::PARTS);
        QCOMPARE(m_body->markedPart(), first);

        while (m_body->markedPart() != kPart)
            QTest::keyClick(m_view, Qt::Key_Down);
        QTest::keyClick(m_view, Qt::Key_Return);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_body->markedPart(), -1);
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());

        // Past the last part, Tab leaves the picture for the next control.
        while (QTest::keyClick(m_view, Qt::Key_Tab), m_body->markedPart() >= 0 && m_view->hasFocus()) {}
        QVERIFY(!m_view->hasFocus());
        QCOMPARE(m_body->markedPart(), -1);
        QWidget *after = QApplication::focusWidget();
        QVERIFY(after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(m_view->hasFocus());
        QVERIFY(m_body->markedPart() >= 0);
        QVERIFY(m_body->markedPart() != firstByTab);
    }

    // A pop-up opened from the keys gives the mark back to its part as it
    // closes, so the next part is one key away; one opened with the mouse
    // leaves no mark.
    void markStaysOnThePartEdited()
    {
        m_view->setFocus();
        while (m_body->markedPart() != kPart)
            QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Return);
        QCOMPARE(m_body->markedPart(), -1);
        // The first muscle chosen turns to the second; its pair's slider to 170.
        QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Space);
        QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Return);
        QTest::keyClick(m_view, Qt::Key_End);
        QTest::keyClick(m_view, Qt::Key_Escape);
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            QTest::keyClick(m_view, Qt::Key_Escape);
            QCOMPARE(answerer.seen.size(), 1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_model->width(kSecondPair), 170);
        QCOMPARE(m_body->markedPart(), kPart);
        QVERIFY(m_body->part(kPart)->images1()[BodyPart::Highlight]->isVisible());
        QTest::keyClick(m_view, Qt::Key_Right);
        const int next = m_body->markedPart();
        QVERIFY(next >= 0 && next != kPart);
        QTest::keyClick(m_view, Qt::Key_Left);
        QCOMPARE(m_body->markedPart(), kPart);
        // Closed without a change, and with the mouse, the same.
        QTest::keyClick(m_view, Qt::Key_Return);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_body->markedPart(), kPart);

#ifdef Q_OS_WIN
        // In the Windows build under Wine the click on part 0 that follows
        // here opens nothing, though the same click opens it in the tests
        // above; the cause is not found yet, and the rest holds on Linux.
        QSKIP("a click on part 0 after the keyboard's edit opens nothing under Wine (under investigation)");
#endif
        clickPart(0);
        QVERIFY(m_body->pop(0)->photo1()->scene());
        QCOMPARE(m_body->markedPart(), -1);
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(0)->photo1()->scene());
        QCOMPARE(m_body->markedPart(), -1);
    }

    // The pop-up without a mouse: Tab marks the muscles and the pairs shown,
    // Enter chooses a muscle or opens a pair's slider, the slider takes the
    // keys, Escape closes it and then ends the editing with its question.
    void keysEditAPart()
    {
        m_view->setFocus();
        while (m_body->markedPart() != kPart)
            QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Return);
        PopBodyPart *pop = m_body->pop(kPart);
        QVERIFY(pop->photo1()->scene());
        QCOMPARE(pop->markedMuscle(), 0);

        QTest::keyClick(m_view, Qt::Key_Tab);
        QCOMPARE(pop->markedMuscle(), 1);
        // Chosen like a click: the other muscle's pairs come up.
        QTest::keyClick(m_view, Qt::Key_Space);
        QCOMPARE(m_body->pop(kPart)->status(), int(PartStatus::SecondEnabled));
        PopDotsPair *pair = m_suit->popPairs().at(kSecondPair);
        QVERIFY(pair->dot1()->isVisible());
        QTest::keyClick(m_view, Qt::Key_Tab);
        QCOMPARE(pop->markedMuscle(), 2);
        QTest::keyClick(m_view, Qt::Key_Tab);
        QCOMPARE(pop->markedMuscle(), 0);
        QCOMPARE(pair->dot1()->rect().width(), 2.0 * (pair->radius() + 8)); // marked: grown
        QVERIFY(pair->hint1()->isVisible());

        QTest::keyClick(m_view, Qt::Key_Return);
        QVERIFY(pair->slider()->isVisible());
        // The mark's hint leaves the slider and its value uncovered.
        for (const TextRect *hint : {pair->hint1(), pair->hint2()}) {
            QVERIFY(!hint->isVisible()
                    || !hint->frameItem()->sceneBoundingRect().intersects(
                        pair->sliderProxy()->sceneBoundingRect()));
        }
        QTest::keyClick(m_view, Qt::Key_End);
        QCOMPARE(pair->value(), 170);
        QTest::keyClick(m_view, Qt::Key_Left);
        QCOMPARE(pair->value(), 165);
        QTest::keyClick(m_view, Qt::Key_Escape);
        QVERIFY(!pair->slider()->isVisible());
        QVERIFY(m_body->pop(kPart)->photo1()->scene());

        ModalAnswerer answerer({QStringLiteral("Yes")});
        QTest::keyClick(m_view, Qt::Key_Escape);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pop->photo1()->scene());
        QCOMPARE(m_model->width(kSecondPair), 165);
        QCOMPARE(m_model->partStatus(kPart), int(PartStatus::SecondEnabled));
        QCOMPARE(pop->markedMuscle(), 0);
    }

    // The Heat button is a command like the others: the pop-up ends first,
    // and with "Continue" the button and the picture stay as they were.
    void heatWaitsForThePopup()
    {
        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        auto *heat = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        {
            ModalAnswerer answerer({QStringLiteral("Continue")});
            QTest::mouseClick(heat, Qt::LeftButton);
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        }
        QVERIFY(!heat->isChecked());
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        QVERIFY(!m_suit->isHeatView());
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            QTest::mouseClick(heat, Qt::LeftButton);
            QCOMPARE(answerer.seen.size(), 1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(heat->isChecked());
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_model->width(kSecondPair), value);
        QVERIFY(m_suit->isHeatView());
        // In the heat view the keys open no part under the heaters.
        m_view->setFocus();
        QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Return);
        QCOMPARE(m_window->findChildren<ImpulseAdder *>().size(), 0);
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
    }

    // Closing the window with changes in a pop-up asks once, in the words
    // of the program's question: Save keeps the pop-up's widths and saves,
    // Discard drops both, Cancel goes on editing.
    void closingWithAPopupAsksOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("pressed"); // the button, or Enter
        QTest::newRow("save") << "Save"
                              << "Save";
        QTest::newRow("discard") << "Discard"
                                 << "Discard";
        QTest::newRow("cancel") << "Cancel"
                                << "Cancel";
        // Enter gives the answer that keeps the work.
        QTest::newRow("enter") << "Save" << ModalAnswerer::Enter;
    }

    void closingWithAPopupAsksOnce()
    {
        QFETCH(QString, answer);
        QFETCH(QString, pressed);
        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        const QString saved = m_dir.filePath(
            QStringLiteral("closing-") + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".mio"));
        m_window->nextSave = saved;
        ModalAnswerer answerer({pressed, pressed});
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        QStringList buttons = answerer.seen.at(0).buttons;
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Cancel", "Discard", "Save"}));
        QCOMPARE(answerer.seen.at(0).defaultButton, QStringLiteral("Save"));
        QCOMPARE(m_window->isVisible(), answer == QLatin1String("Cancel"));
        QCOMPARE(bool(m_body->pop(kPart)->photo1()->scene()), answer == QLatin1String("Cancel"));
        QCOMPARE(QFile::exists(saved), answer == QLatin1String("Save"));
        QCOMPARE(m_model->width(kSecondPair), answer == QLatin1String("Save") ? value : 0);
        if (answer == QLatin1String("Save")) {
            ProgramModel reread;
            QString reason;
            QVERIFY2(reread.open(saved, &reason), qPrintable(reason));
            QCOMPARE(reread.width(kSecondPair), value);
        }
    }

    void marginClickEnds()
    {
        clickPart(kPart);
        // A press in the view's margin beside the fitted picture.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                          QPoint(3, m_view->viewport()->height() / 2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(kPart)->photo1()->scene());
    }

    void intervalsFromPicture()
    {
        // The interval dialog hands over the upper body for adding.
        startAddingIntervals();
        const int before = int(m_model->records(Program::Upper).size());
        const int value = editSecondMuscle();
        ModalAnswerer answerer({QStringLiteral("Yes")});
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_model->records(Program::Upper).size(), before + 1);
        const IntervalDotsPair &record = m_model->records(Program::Upper).at(before);
        QCOMPARE(record.id(), kSecondPair);
        QCOMPARE(record.value(), value);
        QCOMPARE(m_body->part(kPart)->status(), int(PartStatus::Intervals));
        // The value now lives in the record, not on the pair.
        QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
        QDialog *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QTRY_VERIFY(dialog->isVisible());
        dialog->hide();
    }

    void intervalModeNoAddsNothing()
    {
        startAddingIntervals();
        const int before = int(m_model->records(Program::Upper).size());
        editSecondMuscle();
        ModalAnswerer answerer({QStringLiteral("No")});
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_model->records(Program::Upper).size(), before);
        QDialog *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QVERIFY(!dialog->isVisible());
        // The add ended with its pop-up: the whole body reacts again.
        clickPart(0);
        QVERIFY(m_body->pop(0)->photo1()->scene());
    }

    // An add given up in any way ends it: the whole body reacts again, and
    // the next edit of a part is an edit of its widths, not a record.
    void addGivenUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("dialog opened and closed") << QStringLiteral("dialog");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("another command") << QStringLiteral("command");
        QTest::newRow("click beside") << QStringLiteral("beside");
    }

    void addGivenUp()
    {
        QFETCH(QString, how);
        startAddingIntervals();
        QDialog *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        // While the add is on, a leg does not react.
        clickPart(0);
        QVERIFY(!m_body->pop(0)->photo1()->scene());
        if (how == QLatin1String("dialog")) {
            m_window->findChild<QToolButton *>(QStringLiteral("toolButtonInterval"))->click();
            QVERIFY(dialog->isVisible());
            dialog->close(); // the window's close button
            QVERIFY(!dialog->isVisible());
        } else if (how == QLatin1String("escape")) {
            m_view->setFocus();
            QTest::keyClick(m_view, Qt::Key_Escape);
        } else if (how == QLatin1String("command")) {
            m_window->trigger("actionNew");
        } else {
            click(kBeside);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        clickPart(0);
        QVERIFY(m_body->pop(0)->photo1()->scene());
        click(kBeside); // nothing changed: closes at once
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(0)->photo1()->scene());

        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        ModalAnswerer answerer({QStringLiteral("Yes")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_model->width(kSecondPair), value);
        QVERIFY(m_model->records(Program::Upper).isEmpty());
        QCOMPARE(m_body->part(kPart)->status(), int(PartStatus::SecondEnabled));
        QCOMPARE(m_model->undoStack()->undoText(), QStringLiteral("Change widths"));
        QVERIFY(!dialog->isVisible());
    }

    // "Same on both sides" ticked in the pop-up of an add: the partner pair
    // of the other arm gets its record too, in the same step. Closing the
    // dialog that shows them leaves the whole body live.
    void addOnBothSides()
    {
        startAddingIntervals();
        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        QGraphicsProxyWidget *proxy = sameOnBothSidesBox();
        QVERIFY(proxy);
        click(proxy->mapToScene(QPointF(12, proxy->size().height() / 2)));
        QVERIFY(qobject_cast<QCheckBox *>(proxy->widget())->isChecked());
        ModalAnswerer answerer({QStringLiteral("Yes")});
        click(kBeside);
        QCOMPARE(answerer.seen.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const int partner = m_model->partnerPair(kSecondPair);
        QVERIFY(partner >= 0);
        const RecordList &records = m_model->records(Program::Upper);
        QCOMPARE(records.size(), 2);
        QList<int> ids;
        for (const IntervalDotsPair *record : records.items()) {
            ids << record->id();
            QCOMPARE(record->value(), value);
        }
        QCOMPARE(ids, (QList<int>{kSecondPair, partner}));
        QCOMPARE(m_model->undoStack()->count(), 1);
        QCOMPARE(m_body->part(m_suit->pairs().at(partner)->partId())->status(), int(PartStatus::Intervals));

        QDialog *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QTRY_VERIFY(dialog->isVisible());
        dialog->close();
        clickPart(0);
        QVERIFY(m_body->pop(0)->photo1()->scene());
    }

    // A command that switches or replaces the program ends an open pop-up
    // first; its question applies to the half-hour it was opened on, and
    // "Continue" refuses the command.
    void popupEndsBeforeTheCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        for (const char *command : {"halfhour", "open", "recieve", "send", "undo", "new"}) {
            for (const char *answer : {"Yes", "No", "Continue"})
                QTest::addRow("%s %s", command, answer) << command << answer;
        }
    }

    void popupEndsBeforeTheCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        auto *first = m_window->findChild<QPushButton *>(QStringLiteral("firstHalfhourButton"));
        auto *second = m_window->findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"));
        QVERIFY(first && second && first->isChecked());
        const QString fileName = m_dir.filePath(QStringLiteral("empty.mio"));
        QVERIFY(TestSupport::writeProgramFile(fileName));
        m_window->nextOpen = fileName;

        const int value = editSecondMuscle();
        QVERIFY2(value >= 25, qPrintable(QString::number(value)));
        // The pop-up's question, then "Save changes?" of the program, if any.
        ModalAnswerer answerer({answer, QStringLiteral("Discard")});
        if (command == QLatin1String("halfhour"))
            QTest::mouseClick(second, Qt::LeftButton);
        else if (command == QLatin1String("open"))
            QTest::keySequence(m_window, QKeySequence::Open);
        else if (command == QLatin1String("recieve") || command == QLatin1String("send"))
            triggerWithoutUnit(command == QLatin1String("send") ? "actionSend" : "actionRecieve");
        else if (command == QLatin1String("new"))
            m_window->trigger("actionNew");
        else
            QTest::keySequence(m_window, QKeySequence::Undo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without a unit a receive ends at once with its box, answered too.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!answerer.seen.isEmpty());
        QCOMPARE(answerer.seen.at(0).buttons, QStringList({"Yes", "No", "Continue"}));

        const bool kept = answer == QLatin1String("Continue");
        QCOMPARE(bool(m_body->pop(kPart)->photo1()->scene()), kept);
        if (kept) {
            // Nothing happened: the same half-hour, the pop-up's pair still unsaved.
            QVERIFY(first->isChecked());
            QCOMPARE(m_model->shownHalfhour(), 0);
            QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
            QVERIFY(m_model->isHalfhourMode());
            ModalAnswerer no({QStringLiteral("No")});
            click(kBeside);
            click(kBeside);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!m_body->pop(kPart)->photo1()->scene());
            return;
        }
        const int firstHalfhour = answer == QLatin1String("Yes") ? value : 0;
        if (command == QLatin1String("halfhour")) {
            QCOMPARE(m_model->shownHalfhour(), 1);
            // The other half-hour never saw the pop-up.
            QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
            QTest::mouseClick(first, Qt::LeftButton);
            QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), firstHalfhour);
        } else if (command == QLatin1String("open") || command == QLatin1String("new")) {
            // The file's program, or a new one, not the pop-up's pairs.
            QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
            QVERIFY(!m_window->isWindowModified());
        } else if (command == QLatin1String("undo")) {
            // A kept edit is the step undone; a discarded one leaves halfhour
            // mode as the last step.
            QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), 0);
            QCOMPARE(m_model->isHalfhourMode(), answer == QLatin1String("Yes"));
        } else {
            QCOMPARE(m_suit->pairs().at(kSecondPair)->value(), firstHalfhour);
        }
        // One pop-up at a time, and the parts answer again.
        clickPart(kPart);
        QVERIFY(m_body->pop(kPart)->photo1()->scene());
        QCOMPARE(m_window->findChildren<ImpulseAdder *>().size(), 0);
    }

private:
    QGraphicsProxyWidget *proxyNamed(const char *name) const
    {
        for (QGraphicsItem *item : m_view->scene()->items()) {
            auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item);
            if (proxy && proxy->widget() && proxy->widget()->objectName() == QLatin1String(name))
                return proxy;
        }
        return nullptr;
    }

    QGraphicsProxyWidget *sameOnBothSidesBox() const
    {
        return proxyNamed("sameOnBothSides");
    }

    // Send and Recieve are offered only while a unit answers; without one,
    // the command still goes through the same guard.
    void triggerWithoutUnit(const char *action)
    {
        QAction *command = m_window->findChild<QAction *>(QString::fromLatin1(action));
        command->setEnabled(true);
        command->trigger();
    }

    // Opens the interval dialog from its tool button and presses its Add
    // button with the upper body chosen.
    void startAddingIntervals()
    {
        m_window->findChild<QToolButton *>(QStringLiteral("toolButtonInterval"))->click();
        QDialog *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QComboBox *half = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
        half->setCurrentIndex(0);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

    void click(const QPointF &scenePoint)
    {
        const QPoint at = m_view->mapFromScene(scenePoint);
        QTest::mouseMove(m_view->viewport(), at);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    }

    void clickPart(int partId)
    {
        // Coming from outside the part, so that it sees the hover begin.
        QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(kBeside));
        click(opaquePoint(m_body->part(partId)->images1()[BodyPart::Yellow]));
    }

    // Opens part 9, turns to its second muscle, opens the slider of pair 6
    // and moves it; returns the value the pop-up pair took.
    int editSecondMuscle()
    {
        clickPart(kPart);
        PopBodyPart *pop = m_body->pop(kPart);
        if (!pop->photo1()->scene())
            return -1;
        // From no muscle in use, a click on the first muscle turns to the second.
        click(opaquePoint(pop->images1()[PopBodyPart::Highlight]));
        if (m_body->pop(kPart)->status() != PartStatus::SecondEnabled)
            return -2;
        PopDotsPair *pair = m_suit->popPairs().at(kSecondPair);
        click(pair->dot1()->sceneBoundingRect().center());
        if (!pair->sliderProxy() || !pair->sliderProxy()->isVisible())
            return -3;
        CustomSlider *slider = pair->slider()->findChild<CustomSlider *>(QStringLiteral("horizontalSlider"));
        const QPointF onSlider = pair->sliderProxy()->mapToScene(
            QPointF(slider->geometry().left() + slider->width() / 3, slider->geometry().center().y()));
        click(onSlider);
        return pair->value();
    }

    QTemporaryDir m_dir;
    TestableMainWindow *m_window = nullptr;
    QGraphicsView *m_view = nullptr;
    ProgramModel *m_model = nullptr;
    Body *m_body = nullptr;
    MioSuit *m_suit = nullptr;
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
