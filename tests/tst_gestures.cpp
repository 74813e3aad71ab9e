#include "modalanswerer.h"
#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "testablemainwindow.h"
#include "testsupport.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/customslider.h"
#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"
#include "view/popbodypart.h"
#include "view/popdotspair.h"
#include "view/programscene.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// The trainer's everyday program from the window, with real mouse and key
// events on the real widgets: eight muscle groups on both body sides, each
// part with one pair at 120 us and one at 140 us. Built once with the mouse
// and once with the keys, by the short ways: a part's widths set once with
// "Same on both sides", then copied and pasted onto the other parts. The
// gestures are counted, so that the figures in the README stay honest, but
// what is checked is the program. Before it, Copy and Paste part settings
// themselves: which part they act on, the context menu, the status bar.
namespace {
// The part edited by hand: the right side of the neck and the upper back.
// Pair 3 on its second muscle, 7 and 8 on its first; its partner part 12
// on the left side.
constexpr int kSource = 13;
constexpr int kSourceSecond = 3;
constexpr int kSourceFirst = 7;
// The group left out: the belly and the lower back (parts 6 and 7).
bool isLeftOut(int part)
{
    return part == 6 || part == 7;
}
constexpr int kFirstWidth = 120;
constexpr int kSecondWidth = 140;
// On the body picture between the two figures, outside the pop-up view.
const QPointF kBeside(450, 150);

// A point inside the opaque pixels of a picture that no dot or widget covers.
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

// What each way took, to be printed beside the program it built.
struct Gestures
{
    int clicks = 0;
    int keys = 0;
};
} // namespace

class TestGestures : public QObject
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
        m_copy = m_window->findChild<QAction *>(QStringLiteral("actionCopyPartSettings"));
        m_paste = m_window->findChild<QAction *>(QStringLiteral("actionPastePartSettings"));
        QVERIFY(m_copy && m_paste);
        m_gestures = Gestures();
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // The Edit menu's entries act on the marked part, else on the one last
    // opened; with neither the status bar says what to do. Paste waits for
    // a copy, and each paste is one step of the history.
    void editMenuActsOnThePartMarked()
    {
        QVERIFY(!m_paste->isEnabled());
        QCOMPARE(m_copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
        QCOMPARE(m_paste->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
        m_copy->trigger();
        QCOMPARE(m_window->statusBar()->currentMessage(),
                 QStringLiteral("Open a body part or mark it with Tab first"));
        QVERIFY(!m_paste->isEnabled());

        // Part 9 (right arm): pair 6 on its first muscle, 1 on its second.
        m_model->applyPart(9, {{6, 120}, {1, 140}}, PartStatus::BothEnabled);
        QVERIFY(m_body->markPart(9));
        m_view->setFocus();
        QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Part settings copied"));
        QVERIFY(m_paste->isEnabled());

        // Onto part 11 (right forearm): pair 5 on its first muscle, 0 on its second.
        QVERIFY(m_body->markPart(11));
        QTest::keyClick(m_view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_model->width(5), 120);
        QCOMPARE(m_model->width(0), 140);
        QCOMPARE(m_model->partStatus(11), int(PartStatus::BothEnabled));
        QCOMPARE(m_model->undoStack()->count(), 2);
        QCOMPARE(m_model->undoStack()->undoText(), QStringLiteral("Paste part settings"));
        QCOMPARE(m_body->markedPart(), 11);

        // The last part opened, once the mark has gone: part 8, the left arm.
        m_body->clearMark();
        clickPart(8);
        QVERIFY(m_body->pop(8)->photo1()->scene());
        click(kBeside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_body->pop(8)->photo1()->scene());
        QCOMPARE(m_body->markedPart(), -1);
        m_paste->trigger();
        QCOMPARE(m_model->width(m_model->partnerPair(6)), 120);
        QCOMPARE(m_model->width(m_model->partnerPair(1)), 140);
        QCOMPARE(m_model->undoStack()->count(), 3);
        m_window->trigger("actionUndo");
        QCOMPARE(m_model->width(m_model->partnerPair(6)), 0);
        QCOMPARE(m_model->partStatus(8), int(PartStatus::BothDisabled));
    }

    // With a pop-up open the commands end it first, with its question, and
    // act on its part; "Continue" leaves everything as it was.
    void editMenuWithAPopupOpen()
    {
        clickPart(9);
        PopBodyPart *pop = m_body->pop(9);
        QVERIFY(pop->photo1()->scene());
        click(opaquePoint(pop->images1()[PopBodyPart::Highlight]));
        PopDotsPair *pair = m_suit->popPairs().at(1);
        click(pair->dot1()->sceneBoundingRect().center());
        QVERIFY(clickSliderAt(pair, 75));
        {
            ModalAnswerer answerer({QStringLiteral("Continue")});
            m_copy->trigger();
            QCOMPARE(answerer.seen.size(), 1);
        }
        QVERIFY(pop->photo1()->scene());
        QVERIFY(!m_paste->isEnabled());
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            m_copy->trigger();
            QCOMPARE(answerer.seen.size(), 1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pop->photo1()->scene());
        QCOMPARE(m_model->width(1), 75);
        QVERIFY(m_paste->isEnabled());
        QVERIFY(m_body->markPart(15));
        m_paste->trigger();
        QCOMPARE(m_model->width(2), 75); // part 15's second muscle
        QCOMPARE(m_model->partStatus(15), int(PartStatus::SecondEnabled));
    }

    // The right button on a part opens its menu, not its pop-up; beside the
    // parts, and while a pop-up is open, it opens nothing.
    void contextMenuOfAPart()
    {
        m_model->applyPart(9, {{6, 120}, {1, 140}}, PartStatus::BothEnabled);
        QMenu *menu = rightClickPart(9);
        QVERIFY(menu);
        QVERIFY(!m_body->pop(9)->photo1()->scene());
        QStringList entries;
        for (QAction *entry : menu->actions())
            entries << entry->text();
        QCOMPARE(entries, QStringList({"Copy part settings", "Paste part settings"}));
        QVERIFY(!menu->actions().at(1)->isEnabled());
        chooseFromMenu(menu, "actionCopyPartSettings");
        QVERIFY(m_paste->isEnabled());

        menu = rightClickPart(17);
        QVERIFY(menu);
        QVERIFY(menu->actions().at(1)->isEnabled());
        chooseFromMenu(menu, "actionPastePartSettings");
        // Part 17 (right thigh and buttock): pair 28 on its first muscle, 25 on its second.
        QCOMPARE(m_model->width(28), 120);
        QCOMPARE(m_model->width(25), 140);
        QCOMPARE(m_model->undoStack()->count(), 2);

        // The keyboard's menu key: the menu of the marked part.
        QVERIFY(m_body->markPart(11));
        m_view->setFocus();
        QTest::keyClick(m_view, Qt::Key_Menu);
        // What the window system makes of the key (the offscreen platform
        // makes nothing of it): a context menu asked for from the keys,
        // at the pointer, wherever that is.
        QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(3, 3), m_view->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(m_view, &asked);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        chooseFromMenu(menu, "actionPastePartSettings");
        QCOMPARE(m_model->width(5), 120); // part 11's first muscle
        QCOMPARE(m_model->undoStack()->count(), 3);

        rightClick(kBeside);
        QVERIFY(!QApplication::activePopupWidget());
#ifdef Q_OS_WIN
        // As in tst_editing: under Wine the click on part 0 that follows
        // opens nothing after the keyboard's menu; the cause is not found
        // yet, and the rest holds on Linux.
        QSKIP("a click on part 0 after the keyboard's menu opens nothing under Wine (under investigation)");
#endif
        clickPart(0);
        QVERIFY(m_body->pop(0)->photo1()->scene());
        rightClick(m_window->programScene()
                       ->body()
                       ->part(4)
                       ->images1()[BodyPart::Yellow]
                       ->sceneBoundingRect()
                       .center());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(m_body->pop(0)->photo1()->scene());
    }

    // With the mouse: part 13's pop-up (the first muscle turns to the
    // second, its pair's slider to 140; the second muscle brings the first
    // one's pairs, one slider to 120; "Same on both sides"; a click beside;
    // Yes), then the part's context menu: Copy, and Paste on each other
    // part.
    void symmetricProgramWithTheMouse()
    {
        clickPart(kSource);
        PopBodyPart *pop = m_body->pop(kSource);
        QVERIFY(pop->photo1()->scene());
        click(opaquePoint(pop->images1()[PopBodyPart::Highlight]));
        QCOMPARE(pop->status(), int(PartStatus::SecondEnabled));
        PopDotsPair *second = m_suit->popPairs().at(kSourceSecond);
        click(second->dot1()->sceneBoundingRect().center());
        QVERIFY(clickSliderAt(second, kSecondWidth));
        click(opaquePoint(pop->images2()[PopBodyPart::Highlight]));
        QCOMPARE(pop->status(), int(PartStatus::BothEnabled));
        PopDotsPair *first = m_suit->popPairs().at(kSourceFirst);
        QVERIFY(first->dot1()->isVisible());
        click(first->dot1()->sceneBoundingRect().center());
        QVERIFY(clickSliderAt(first, kFirstWidth));
        QGraphicsProxyWidget *same = proxyNamed("sameOnBothSides");
        QVERIFY(same);
        click(same->mapToScene(QPointF(12, same->size().height() / 2)));
        QVERIFY(qobject_cast<QCheckBox *>(same->widget())->isChecked());
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            answerer.withMouse = true;
            click(kBeside);
            QCOMPARE(answerer.seen.size(), 1);
            ++m_gestures.clicks; // Yes
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pop->photo1()->scene());

        QMenu *menu = rightClickPart(kSource);
        QVERIFY(menu);
        chooseFromMenu(menu, "actionCopyPartSettings");
        for (int part = 0; part < Body::PARTS; ++part) {
            if (isLeftOut(part) || part == kSource || part == m_model->partnerPart(kSource))
                continue;
            menu = rightClickPart(part);
            QVERIFY2(menu, qPrintable(QString::number(part)));
            chooseFromMenu(menu, "actionPastePartSettings");
        }
        checkSymmetricProgram();
        qInfo("With the mouse: %d clicks", m_gestures.clicks);
    }

    // With the keys: Tab into the picture, the arrows to part 13, Enter;
    // in the pop-up Tab and Space to the muscles, Enter on a pair, its width
    // typed and Enter, Shift+Tab back, Space on "Same on both sides",
    // Escape, then Shift+Tab twice and Space for Yes; the mark stays on the part: Ctrl+Shift+C,
    // then the arrows round the body and Ctrl+Shift+V on each other part.
    void symmetricProgramWithTheKeys()
    {
        m_view->setFocus();
        QVERIFY(m_view->hasFocus());
        QCOMPARE(m_body->markedPart(), -1);
        key(Qt::Key_Tab);
        while (m_body->markedPart() != kSource)
            key(Qt::Key_Right);
        key(Qt::Key_Return);
        PopBodyPart *pop = m_body->pop(kSource);
        QVERIFY(pop->photo1()->scene());

        key(Qt::Key_Tab); // the first muscle
        QCOMPARE(pop->markedMuscle(), 1);
        key(Qt::Key_Space); // turns to the second
        QCOMPARE(pop->status(), int(PartStatus::SecondEnabled));
        key(Qt::Key_Tab); // the second muscle
        key(Qt::Key_Tab); // its pair
        key(Qt::Key_Return);
        PopDotsPair *second = m_suit->popPairs().at(kSourceSecond);
        QVERIFY(second->slider()->isVisible());
        type(QString::number(kSecondWidth));
        key(Qt::Key_Return);
        QCOMPARE(second->value(), kSecondWidth);
        key(Qt::Key_Backtab, Qt::ShiftModifier); // back to the second muscle
        QCOMPARE(pop->markedMuscle(), 2);
        key(Qt::Key_Space); // both in use: the first one's pairs come up
        QCOMPARE(pop->status(), int(PartStatus::BothEnabled));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        key(Qt::Key_Backtab, Qt::ShiftModifier); // the first muscle's first pair
        key(Qt::Key_Return);
        PopDotsPair *first = m_suit->popPairs().at(kSourceFirst);
        QVERIFY(first->slider()->isVisible());
        type(QString::number(kFirstWidth));
        key(Qt::Key_Return);
        QCOMPARE(first->value(), kFirstWidth);
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Backtab, Qt::ShiftModifier); // the first muscle, round to the boxes
        auto *same = qobject_cast<QCheckBox *>(proxyNamed("sameOnBothSides")->widget());
        QVERIFY(same->hasFocus());
        key(Qt::Key_Space);
        QVERIFY(same->isChecked());
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            key(Qt::Key_Escape);
            QCOMPARE(answerer.seen.size(), 1);
            // From the default, Continue: Shift+Tab twice to Yes, Space.
            m_gestures.keys += 3;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pop->photo1()->scene());
        // The window system gives the window the keys again, as a desktop's
        // window manager does once the question has gone (the offscreen
        // platform leaves no window active).
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QVERIFY(m_view->hasFocus());
        QCOMPARE(m_body->markedPart(), kSource);

        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QSet<int> pasted;
        const int partner = m_model->partnerPart(kSource);
        for (int steps = 0; steps < Body::PARTS && pasted.size() < Body::PARTS - 4; ++steps) {
            key(Qt::Key_Right);
            const int part = m_body->markedPart();
            if (isLeftOut(part) || part == kSource || part == partner)
                continue;
            key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
            pasted.insert(part);
        }
        QCOMPARE(pasted.size(), Body::PARTS - 4);
        checkSymmetricProgram();
        qInfo("With the keys: %d keys", m_gestures.keys);
    }

private:
    // Every part but the two left out has one pair at 120 us on its first
    // muscle and one at 140 us on its second, both in use; the two sides
    // are the same pair for pair, and the program is one step of the history
    // per edit of a part.
    void checkSymmetricProgram()
    {
        const QList<ContactRow> &pairs = m_model->pairs();
        for (int part = 0; part < Body::PARTS; ++part) {
            const QString name = QStringLiteral("part %1").arg(part);
            QList<int> widths[2]; // second muscle, first muscle
            for (int pair = 0; pair < pairs.size(); ++pair) {
                if (pairs.at(pair).partId != part)
                    continue;
                const int width = m_model->width(pair);
                QCOMPARE(width, m_model->width(m_model->partnerPair(pair)));
                if (width != 0)
                    widths[pairs.at(pair).first ? 1 : 0] << width;
            }
            if (isLeftOut(part)) {
                QVERIFY2(widths[0].isEmpty() && widths[1].isEmpty(), qPrintable(name));
                QCOMPARE(m_model->partStatus(part), int(PartStatus::BothDisabled));
                continue;
            }
            QVERIFY2(widths[1] == QList<int>{kFirstWidth}, qPrintable(name));
            QVERIFY2(widths[0] == QList<int>{kSecondWidth}, qPrintable(name));
            QCOMPARE(m_model->partStatus(part), int(PartStatus::BothEnabled));
            // The body shows it: the pairs' labels and the part in yellow.
            QVERIFY2(m_body->part(part)->images1()[BodyPart::Yellow]->opacity() > 0.5, qPrintable(name));
        }
        QCOMPARE(m_model->width(kSourceFirst), kFirstWidth);
        QCOMPARE(m_model->width(kSourceFirst + 1), 0);
        QCOMPARE(m_model->width(kSourceSecond), kSecondWidth);
        QCOMPARE(m_suit->pairs().at(kSourceSecond)->labelText()->toPlainText(),
                 QString::number(kSecondWidth));
        // The pop-up of part 13 and its partner, then one paste for each of
        // the other fourteen parts.
        QCOMPARE(m_model->undoStack()->count(), 1 + Body::PARTS - 4);
    }

    QGraphicsProxyWidget *proxyNamed(const char *name) const
    {
        for (QGraphicsItem *item : m_view->scene()->items()) {
            auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item);
            if (proxy && proxy->widget() && proxy->widget()->objectName() == QLatin1String(name))
                return proxy;
        }
        return nullptr;
    }

    void click(const QPointF &scenePoint)
    {
        const QPoint at = m_view->mapFromScene(scenePoint);
        QTest::mouseMove(m_view->viewport(), at);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
        ++m_gestures.clicks;
    }

    void clickPart(int partId)
    {
        // Coming from outside the part, so that it sees the hover begin.
        QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(kBeside));
        click(opaquePoint(m_body->part(partId)->images1()[BodyPart::Yellow]));
    }

    // A press of the right button as the window system delivers it, which
    // asks for the context menu as well.
    void rightClick(const QPointF &scenePoint)
    {
        QWidget *viewport = m_view->viewport();
        const QPoint at = viewport->mapTo(m_window, m_view->mapFromScene(scenePoint));
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, at);
        ++m_gestures.clicks;
    }

    QMenu *rightClickPart(int partId)
    {
        QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(kBeside));
        rightClick(opaquePoint(m_body->part(partId)->images1()[BodyPart::Yellow]));
        for (int i = 0; i < 200 && !qobject_cast<QMenu *>(QApplication::activePopupWidget()); ++i)
            QTest::qWait(10);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    void chooseFromMenu(QMenu *menu, const char *entry)
    {
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String(entry))
                chosen = action;
        }
        QVERIFY2(chosen && chosen->isEnabled(), entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        ++m_gestures.clicks;
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // A click on the open slider of the pair where it gives `width`.
    bool clickSliderAt(PopDotsPair *pair, int width)
    {
        if (!pair->sliderProxy() || !pair->sliderProxy()->isVisible())
            return false;
        CustomSlider *slider = pair->slider()->findChild<CustomSlider *>(QStringLiteral("horizontalSlider"));
        const int position = CustomSliderWidget::positionFor(width);
        for (int x = 0; x < slider->width(); ++x) {
            const QPointF at(x, slider->height() / 2.0);
            if (slider->valueAt(at) != position)
                continue;
            click(pair->sliderProxy()->mapToScene(QPointF(slider->geometry().topLeft()) + at));
            return pair->value() == width;
        }
        return false;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_view, k, modifiers);
        ++m_gestures.keys;
    }

    void type(const QString &digits)
    {
        QTest::keyClicks(m_view, digits);
        m_gestures.keys += int(digits.size());
    }

    QTemporaryDir m_dir;
    TestableMainWindow *m_window = nullptr;
    QGraphicsView *m_view = nullptr;
    ProgramModel *m_model = nullptr;
    Body *m_body = nullptr;
    MioSuit *m_suit = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    Gestures m_gestures;
};

QTEST_MAIN(TestGestures)
#include "tst_gestures.moc"
