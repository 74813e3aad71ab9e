#include "testsupport.h"
#include "intervals/intervalaxis.h"
#include "intervals/intervaldialog.h"
#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/heater.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"
#include "view/popbodypart.h"
#include "view/popdotspair.h"
#include "view/programscene.h"
#include "testablemainwindow.h"

#include <QDialog>
#include <QAction>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

// The program on screen is the program: a change made to the model itself,
// by no view, shows at once on the body picture, in an open pop-up, on the
// heaters, in the interval dialog and in the status bar, and so does its
// undo.
namespace {
// Part 9: pair 6 on its first muscle, pair 1 on its second.
constexpr int kPart = 9;
constexpr int kPair = 1;
constexpr int kHeater = 3;
} // namespace

class TestModelViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save"))));
    }

    void everyViewShowsTheModel()
    {
        TestableMainWindow window;
        window.resize(1200, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ProgramModel *model = window.model();
        Body *body = window.programScene()->body();
        MioSuit *suit = window.programScene()->suit();
        QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));

        // A pop-up open on part 9, and the interval dialog open beside it
        // (shown directly: its button would end the pop-up first).
        const QPointF onPart = opaquePoint(body->part(kPart)->images1()[BodyPart::Yellow]);
        QTest::mouseMove(view->viewport(), view->mapFromScene(QPointF(450, 150)));
        QTest::mouseMove(view->viewport(), view->mapFromScene(onPart));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(onPart));
        QVERIFY(body->pop(kPart)->photo1()->scene());
        auto *dialog = window.findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(dialog->isVisible());
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetUp"));
        auto *axis = dialog->findChild<IntervalAxis *>(QStringLiteral("timeAxisUp"));
        QCOMPARE(list->count(), 0);

        // A width and a muscle choice.
        model->applyPart(kPart, {{kPair, 45}}, PartStatus::SecondEnabled);
        DotsPair *pair = suit->pairs().at(kPair);
        QCOMPARE(pair->value(), 45);
        QVERIFY(pair->dot1()->isVisible());
        QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("45"));
        BodyPart *part = body->part(kPart);
        QCOMPARE(part->status(), int(PartStatus::SecondEnabled));
        QVERIFY(part->images2()[BodyPart::Green]->isVisible());
        QVERIFY(part->images1()[BodyPart::Red]->isVisible());
        // The open pop-up's pair follows.
        PopDotsPair *popPair = suit->popPairs().at(kPair);
        QVERIFY(popPair->dot1()->scene());
        QCOMPARE(popPair->value(), 45);
        QVERIFY(popPair->dot1()->isVisible());
        QVERIFY(window.isWindowModified());

        // A record: the dialog lists it and draws its bar.
        QCOMPARE(model->addRecords(13, Program::Upper, {{3, 60}}), 1);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(),
                 qobject_cast<IntervalDialog *>(dialog)->rowText(*model->record(Program::Upper, 0)));
        QCOMPARE(axis->barCount(), 1);
        QCOMPARE(body->part(13)->status(), int(PartStatus::Intervals));
        QVERIFY(model->changeRecord(Program::Upper, 0, 4, 9));
        QCOMPARE(axis->startPosition(), 4);
        QCOMPARE(axis->endPosition(), 9);

        // A heater, shown in the heat view.
        model->switchHeater(kHeater, true);
        Heater *heater = suit->heaterList().at(kHeater);
        QVERIFY(heater->isOn());
        dialog->hide();
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("toolButtonHeat")), Qt::LeftButton);
        QVERIFY(heater->pictures().first()->isVisible());
        QVERIFY(!heater->points().first()->isVisible());
        QVERIFY(!pair->dot1()->isVisible()); // the heat view shows no pairs
        // A width changed meanwhile waits for the pairs' view.
        model->applyPart(kPart, {{kPair, 50}}, PartStatus::SecondEnabled);
        QVERIFY(!pair->dot1()->isVisible());
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("toolButtonHeat")), Qt::LeftButton);
        QVERIFY(pair->dot1()->isVisible());
        QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("50"));

        // Two half-hours: the buttons and the status bar say which is shown.
        auto *status = window.findChild<QLabel *>(QStringLiteral("halfhourStatus"));
        QVERIFY(!status->isVisible());
        model->setHalfhourMode(true);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Two half-hours; the first is shown"));
        QVERIFY(window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->isChecked());
        auto *second = window.findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"));
        QVERIFY(second && second->isVisible() && !second->isChecked());
        model->showHalfhour(1);
        QCOMPARE(status->text(), QStringLiteral("Two half-hours; the second is shown"));
        QVERIFY(second->isChecked());
        model->clear(); // the second half-hour only
        QVERIFY(!pair->dot1()->isVisible());
        QCOMPARE(part->status(), 0);
        QCOMPARE(list->count(), 0);
        model->showHalfhour(0);
        QVERIFY(pair->dot1()->isVisible());
        QCOMPARE(list->count(), 1);

        // Undo goes the same way: back to the cleared half-hour, shown.
        model->undoStack()->undo();
        QCOMPARE(model->shownHalfhour(), 1);
        QVERIFY(second->isChecked());
        QVERIFY(pair->dot1()->isVisible());
        QCOMPARE(list->count(), 1);
        while (model->undoStack()->canUndo())
            model->undoStack()->undo();
        QVERIFY(!status->isVisible());
        QVERIFY(!pair->dot1()->isVisible());
        QCOMPARE(part->status(), 0);
        QVERIFY(!heater->isOn());
        QCOMPARE(list->count(), 0);
        // The end of halfhour mode switched the half-hour shown, which ends
        // the pop-up (nothing was changed in it); its pairs left the scene.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popPair->dot1()->scene());
        QVERIFY(!body->pop(kPart)->photo1()->scene());
        QVERIFY(!window.isWindowModified());
    }

private:
    // A point inside the opaque pixels of a picture that no dot covers.
    static QPointF opaquePoint(HoverPixmapItem *picture)
    {
        const QRectF r = picture->sceneBoundingRect();
        for (qreal y = r.top() + 2.5; y < r.bottom(); y += 3) {
            for (qreal x = r.left() + 2.5; x < r.right(); x += 3) {
                const QPointF p(x, y);
                if (!picture->contains(picture->mapFromScene(p)))
                    continue;
                bool covered = false;
                for (QGraphicsItem *item : picture->scene()->items(p))
                    covered = covered || dynamic_cast<Dot *>(item);
                if (!covered)
                    return p;
            }
        }
        return QPointF(-1, -1);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestModelViews)
#include "tst_modelviews.moc"
