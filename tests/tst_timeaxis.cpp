/*
 * Shows a real TimeAxis, moves its markers with mouse events sent to the native window and
 * compares pixel geometry, number labels and signals. The track starts at x = 30 and gives each of
 * its 20 steps 25 pixels, which is where the arithmetic in the checks comes from. One bar at a
 * time is selected and carries the two markers; the others are frozen, with their numbers below
 * the track. A simulation adds a further bar as cursor, which grows by a pixel per tick.
 * showAxis() must come before drag(), which needs the native window.
 */
#include "intervals/pointer.h"
#include "intervals/timeaxis.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

// The time axis driven through the window system with real mouse events.
class TestTimeAxis : public QObject
{
    Q_OBJECT

private:
    // The parts are looked up by object name, so renaming one in the widget makes these helpers
    // return null.
    static Pointer *startMarker(TimeAxis &axis) { return axis.findChild<Pointer *>("startPointer"); }
    static Pointer *endMarker(TimeAxis &axis) { return axis.findChild<Pointer *>("endPointer"); }
    static QLabel *label(TimeAxis &axis, const char *name) { return axis.findChild<QLabel *>(name); }

    // Presses the marker at (5, 7) of its own area, moves the mouse dx
    // pixels to the right (left when negative) in steps of at most `stride`
    // pixels and releases it there.
    static void drag(TimeAxis &axis, Pointer *marker, int dx, int stride = 1000)
    {
        // The events go to the window and not to the marker, so Qt itself decides which widget is
        // hit and where the moves of a held button go.
        QWindow *window = axis.window()->windowHandle();
        QVERIFY(window);
        // Taken once, before anything moves. The marker shifts under the mouse during the drag, so
        // positions measured from the marker would drift.
        const QPoint from = marker->mapTo(axis.window(), QPoint(5, 7));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        int moved = 0;
        while (moved != dx) {
            // With dx = -400 and stride 7 this gives 57 moves of -7 pixels and a last one of -1.
            // With the default stride the drags here are a single jump.
            const int step = qBound(-stride, dx - moved, stride);
            moved += step;
            QTest::mouseMove(window, from + QPoint(moved, 0));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    static bool hasSelectedLook(const QProgressBar *bar)
    {
        return bar->styleSheet() == TimeAxis::barStyleSheet(true) && bar->value() == 100;
    }
    static bool hasNormalLook(const QProgressBar *bar)
    {
        return bar->styleSheet() == TimeAxis::barStyleSheet(false);
    }

    // The numbers shown on the axis neither cover one another nor come so
    // close that they read as one ("0 0"): any two are 9 pixels apart or
    // more, or are the same number on the same spot.
    static void verifyNumbersApart(TimeAxis &axis, const QString &when)
    {
        // The markers are filtered out as well, since a search for labels may return them too.
        QList<QLabel *> shown;
        for (QLabel *label : axis.findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty() && !qobject_cast<Pointer *>(label))
                shown << label;
        }
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(axis.rect().contains(shown.at(i)->geometry()), qPrintable(when));
            // Starting at i + 1 compares each pair of labels once.
            for (int j = i + 1; j < shown.size(); ++j) {
                const QLabel *a = shown.at(i);
                const QLabel *b = shown.at(j);
                const bool same = a->text() == b->text() && a->pos() == b->pos();
                // Widened sideways only, so a number above the track and one below it may share
                // the same x. A label ending at x = 20 grows to 29, and one starting at 30 just
                // passes, with 9 free pixels between them.
                const bool apart = !a->geometry().adjusted(-9, 0, 9, 0).intersects(b->geometry());
                QVERIFY2(same || apart,
                         qPrintable(QStringLiteral("%1: \"%2\" and \"%3\"").arg(when, a->text(), b->text())));
            }
        }
    }

    static void showAxis(TimeAxis &axis)
    {
        axis.move(50, 50);
        axis.show();
        // Until the window is exposed there may be no native window that takes mouse events.
        QVERIFY(QTest::qWaitForWindowExposed(&axis));
    }

private slots:
    // The step numbers sit wholly below the track, inside the widget, so
    // neither the track nor a bar covers part of a digit ("0" at the left
    // end, "20" at the right end, and the numbers under a frozen bar).
    void stepNumbersClearOfTheTrack()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(3);
        axis.setEnd(8);
        // Adding a second bar freezes the first at 3 to 8, which puts those two numbers below the
        // track next to the "0" and "20" at its ends.
        axis.addBar();
        const QRect track(TimeAxis::TrackX, TimeAxis::TrackY, TimeAxis::TrackWidth, TimeAxis::TrackHeight);
        QStringList seen;
        for (QLabel *l : axis.findChildren<QLabel *>()) {
            // Leaves out what sits above the track, such as the markers and the numbers over them.
            if (!l->isVisible() || l->y() < TimeAxis::TrackY)
                continue;
            seen << l->text();
            QVERIFY2(!l->geometry().intersects(track), qPrintable(l->text()));
            QVERIFY2(axis.rect().contains(l->geometry()), qPrintable(l->text()));
            // A label lower than its digits would cut them off, even with its rectangle clear of
            // the track.
            const QRect digits = l->fontMetrics().boundingRect(l->text());
            QVERIFY2(l->height() >= digits.height(), qPrintable(l->text()));
            // childAt() returns the topmost visible child at that point, so another widget lying
            // over the number would be returned in its place.
            QCOMPARE(axis.childAt(l->geometry().center()), l);
        }
        // Without this the loop above would also pass if it had met no number at all.
        for (const char *number : {"0", "20", "3", "8"})
            QVERIFY2(seen.contains(QLatin1String(number)), number);
    }

    void styleSheetsAreTheDocumentedTexts()
    {
        // The two texts differ in the alpha of the gradient colours alone: 130 for the selected
        // bar, 50 for the others.
        QCOMPARE(
            TimeAxis::barStyleSheet(true),
            QStringLiteral(
                "QProgressBar{color:rgba(0,0,0,0);border-radius: 5px;background-color: rgba(0,255,0,0)}"
                "QProgressBar::chunk{background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
                "stop:0.8 rgba(4, 199, 33, 130),stop:0 rgba(66, 160, 0, 130))}"));
        QCOMPARE(
            TimeAxis::barStyleSheet(false),
            QStringLiteral(
                "QProgressBar{color:rgba(0,0,0,0);border-radius: 5px;background-color: rgba(0,255,0,0)}"
                "QProgressBar::chunk{background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
                "stop:0.8 rgba(4, 199, 33, 50),stop:0 rgba(66, 160, 0, 50))}"));
    }

    void freshAxisShowsOnlyTheTrack()
    {
        TimeAxis axis;
        showAxis(axis);
        QCOMPARE(axis.size(), QSize(640, 70));
        auto *track = axis.findChild<QProgressBar *>("backgroundProgressBar");
        QVERIFY(track);
        QCOMPARE(track->geometry(), QRect(30, 30, 500, 15));
        QCOMPARE(track->maximum(), 120);
        QCOMPARE(track->value(), 0);
        QVERIFY(!track->isTextVisible());
        QCOMPARE(axis.barCount(), 0);
        // -1 stands for no selected bar.
        QCOMPARE(axis.selectedBarIndex(), -1);
        QVERIFY(!startMarker(axis)->isVisible());
        QVERIFY(!endMarker(axis)->isVisible());
        QVERIFY(!label(axis, "startValueLabel")->isVisible());
        QVERIFY(!label(axis, "endValueLabel")->isVisible());
        // The hidden labels already carry the full range as their text.
        QCOMPARE(label(axis, "startValueLabel")->text(), QStringLiteral("0"));
        QCOMPARE(label(axis, "endValueLabel")->text(), QStringLiteral("20"));
    }

    void addBarSpansTheWholeTrack()
    {
        TimeAxis axis;
        showAxis(axis);
        // Connected before addBar(), because adding a bar announces its start and end.
        QSignalSpy starts(&axis, &TimeAxis::startChanged);
        QSignalSpy ends(&axis, &TimeAxis::endChanged);
        axis.addBar();

        QCOMPARE(axis.barCount(), 1);
        QCOMPARE(axis.selectedBarIndex(), 0);
        QProgressBar *bar = axis.barAt(0);
        QCOMPARE(bar->geometry(), QRect(30, 30, 500, 15));
        QVERIFY(bar->isVisible());
        QVERIFY(hasSelectedLook(bar));
        // The markers stand outside the bar. The start marker is 10 pixels wide and fills x = 20
        // to 29, ending right before the track; the end marker begins at 530, the first pixel
        // after it.
        QCOMPARE(startMarker(axis)->geometry(), QRect(20, 15, 10, 15));
        QCOMPARE(endMarker(axis)->geometry(), QRect(530, 15, 10, 15));
        QVERIFY(startMarker(axis)->isVisible());
        QVERIFY(endMarker(axis)->isVisible());
        QCOMPARE(label(axis, "startValueLabel")->text(), QStringLiteral("0"));
        QCOMPARE(label(axis, "endValueLabel")->text(), QStringLiteral("20"));
        QCOMPARE(label(axis, "startValueLabel")->x(), 15);
        QCOMPARE(label(axis, "endValueLabel")->x(), 530);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).at(0).toInt(), 0);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).at(0).toInt(), 20);
        QCOMPARE(axis.startPosition(), 0);
        QCOMPARE(axis.endPosition(), 20);
    }

    void setStartAndEndPlaceMarkersAndBar()
    {
        TimeAxis axis;
        showAxis(axis);
        QSignalSpy released(&axis, &TimeAxis::markerReleased);
        axis.addBar();
        axis.setStart(5);
        axis.setEnd(12);
        // Only a marker let go by the mouse finishes an edit.
        QCOMPARE(released.size(), 0);
        // Start 5 lies 5 * 25 = 125 pixels into the track, and the width is (12 - 5) * 25 = 175.
        QCOMPARE(axis.barAt(0)->geometry(), QRect(30 + 125, 30, 175, 15));
        // The marker's last pixel column is 154, directly before the bar's first at 155.
        QCOMPARE(startMarker(axis)->x() + startMarker(axis)->width() - 1, 30 + 125 - 1);
        QCOMPARE(endMarker(axis)->x(), 30 + 300);
        QCOMPARE(label(axis, "startValueLabel")->text(), QStringLiteral("5"));
        QCOMPARE(label(axis, "endValueLabel")->text(), QStringLiteral("12"));
        QCOMPARE(axis.startPosition(), 5);
        QCOMPARE(axis.endPosition(), 12);
    }

    // Values set from code are taken as they are, unlike a drag, which stops a step before the
    // other marker.
    void setStartBeyondEndIsNotCorrected()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setEnd(6);
        QSignalSpy starts(&axis, &TimeAxis::startChanged);
        axis.setStart(9);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).at(0).toInt(), 9);
        QCOMPARE(axis.startPosition(), 9);
        QCOMPARE(axis.endPosition(), 6);
        // By the usual formula the width would be (6 - 9) * 25 = -75; the bar is shown with no
        // width instead.
        QCOMPARE(axis.barAt(0)->width(), 0);
    }

    // Setting a position brings up both markers even when there is no bar, and it does not create
    // one.
    void setStartWithoutBarShowsMarkers()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.setStart(3);
        QVERIFY(startMarker(axis)->isVisible());
        QVERIFY(endMarker(axis)->isVisible());
        QCOMPARE(axis.startPosition(), 3);
        QCOMPARE(axis.barCount(), 0);
    }

    void dragging_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("dragStartMarker");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedEnd");
        QTest::addColumn<QList<int>>("reported");

        using L = QList<int>;
        // The marker moves by whole steps of 25 pixels with the remainder dropped, in both
        // directions: 24 pixels give 0 steps, 25 and 30 give 1, 60 give 2 and -30 give -1.
        QTest::newRow("start +12 stays") << 0 << 20 << true << 12 << 1000 << 0 << 20 << L{};
        QTest::newRow("start +24 stays") << 0 << 20 << true << 24 << 1000 << 0 << 20 << L{};
        QTest::newRow("start +25 one step") << 0 << 20 << true << 25 << 1000 << 1 << 20 << L{1};
        QTest::newRow("start +30 one step") << 0 << 20 << true << 30 << 1000 << 1 << 20 << L{1};
        QTest::newRow("start +60 two steps") << 0 << 20 << true << 60 << 1000 << 2 << 20 << L{2};
        // The same distance pixel by pixel passes through step 1, which is reported too. In one
        // jump just the final step is announced.
        QTest::newRow("start +60 slowly") << 0 << 20 << true << 60 << 1 << 2 << 20 << L{1, 2};
        QTest::newRow("start -30 one step") << 4 << 20 << true << -30 << 1000 << 3 << 20 << L{3};
        QTest::newRow("start -12 stays") << 4 << 20 << true << -12 << 1000 << 4 << 20 << L{};
        // -200 pixels would be 8 steps down from 1. The marker is held at 0 and reports that once,
        // while in the next row it is at 0 already and reports nothing.
        QTest::newRow("start not below 0") << 1 << 20 << true << -200 << 1000 << 0 << 20 << L{0};
        QTest::newRow("start at 0 pushed left") << 0 << 20 << true << -60 << 1000 << 0 << 20 << L{};
        // A bar covers at least one step: each marker stops a step before
        // the other.
        QTest::newRow("start stops before end") << 2 << 8 << true << 400 << 1000 << 7 << 8 << L{7};
        QTest::newRow("start stops before end slowly")
            << 2 << 8 << true << 400 << 7 << 7 << 8 << L{3, 4, 5, 6, 7};
        // 600 pixels are 24 steps, past the end at 20, so the marker is held at 19.
        QTest::newRow("start stops at 19") << 0 << 20 << true << 600 << 1000 << 19 << 20 << L{19};
        QTest::newRow("start one step before end stays") << 7 << 8 << true << 60 << 1000 << 7 << 8 << L{};
        QTest::newRow("end -12 stays") << 0 << 20 << false << -12 << 1000 << 0 << 20 << L{};
        QTest::newRow("end -30 one step") << 0 << 20 << false << -30 << 1000 << 0 << 19 << L{19};
        QTest::newRow("end -60 two steps") << 0 << 20 << false << -60 << 1000 << 0 << 18 << L{18};
        QTest::newRow("end +30 one step") << 0 << 10 << false << 30 << 1000 << 0 << 11 << L{11};
        QTest::newRow("end not beyond 20") << 0 << 18 << false << 150 << 1000 << 0 << 20 << L{20};
        QTest::newRow("end at 20 pushed right") << 0 << 20 << false << 60 << 1000 << 0 << 20 << L{};
        QTest::newRow("end stops after start") << 7 << 15 << false << -400 << 1000 << 7 << 8 << L{8};
        QTest::newRow("end stops after start slowly")
            << 7 << 11 << false << -400 << 7 << 7 << 8 << L{10, 9, 8};
        // The press is at x = 535, so this jump ends at -365, outside the window. The held marker
        // must still follow it down to step 1.
        QTest::newRow("end stops at 1") << 0 << 20 << false << -900 << 1000 << 0 << 1 << L{1};
        QTest::newRow("end one step after start stays") << 7 << 8 << false << -60 << 1000 << 7 << 8 << L{};
    }

    void dragging()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, dragStartMarker);
        QFETCH(int, dx);
        QFETCH(int, stride);
        QFETCH(int, expectedStart);
        QFETCH(int, expectedEnd);
        QFETCH(QList<int>, reported);

        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(start);
        axis.setEnd(end);
        // The spies come after the set-up calls, which announce positions of their own and would
        // otherwise be counted.
        QSignalSpy starts(&axis, &TimeAxis::startChanged);
        QSignalSpy ends(&axis, &TimeAxis::endChanged);
        QSignalSpy released(&axis, &TimeAxis::markerReleased);

        drag(axis, dragStartMarker ? startMarker(axis) : endMarker(axis), dx, stride);
        // Letting go finishes the edit, once, whether the marker moved or not.
        QCOMPARE(released.size(), 1);

        QCOMPARE(axis.startPosition(), expectedStart);
        QCOMPARE(axis.endPosition(), expectedEnd);
        // The signal of the marker that was dragged must match the expected list; the other marker
        // must stay silent.
        QSignalSpy &moved = dragStartMarker ? starts : ends;
        QSignalSpy &other = dragStartMarker ? ends : starts;
        QList<int> got;
        for (const QList<QVariant> &args : moved)
            got << args.at(0).toInt();
        QCOMPARE(got, reported);
        QCOMPARE(other.size(), 0);

        // The marker sits on whole steps and the bar follows it.
        QCOMPARE(startMarker(axis)->x(), 30 + 25 * expectedStart - 10);
        QCOMPARE(endMarker(axis)->x(), 30 + 25 * expectedEnd);
        QProgressBar *bar = axis.barAt(0);
        QCOMPARE(bar->x(), 30 + 25 * expectedStart);
        QCOMPARE(bar->width(), 25 * (expectedEnd - expectedStart));
        QCOMPARE(label(axis, "startValueLabel")->text(), QString::number(expectedStart));
        QCOMPARE(label(axis, "endValueLabel")->text(), QString::number(expectedEnd));
    }

    // The start and end numbers over the markers never run into each other:
    // where they would, the start's number goes below the bar.
    void markerNumbersApart_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("below"); // the start's number below the bar
        QTest::newRow("whole track") << 0 << 20 << false;
        // In these rows the number goes below the bar exactly when start and end are equal; a
        // single step between them is enough to keep both above.
        QTest::newRow("empty at 0") << 0 << 0 << true;
        QTest::newRow("one step at 0") << 0 << 1 << false;
        QTest::newRow("empty at 5") << 5 << 5 << true;
        QTest::newRow("10 and 10") << 10 << 10 << true;
        QTest::newRow("10 and 11") << 10 << 11 << false;
        QTest::newRow("empty at 20") << 20 << 20 << true;
    }

    void markerNumbersApart()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, below);
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(start);
        axis.setEnd(end);
        QLabel *startNumber = label(axis, "startValueLabel");
        QCOMPARE(startNumber->text(), QString::number(start));
        QCOMPARE(startNumber->y() >= TimeAxis::TrackY + TimeAxis::TrackHeight, below);
        if (below)
            QCOMPARE(startNumber->x(), 30 + 25 * start);
        verifyNumbersApart(axis, QStringLiteral("%1..%2").arg(start).arg(end));
        // A second, frozen bar keeps its numbers apart as well.
        axis.addBar();
        // The new bar starts at a different step from the frozen one but shares its end. After the
        // row "empty at 5" a bar from 0 to 5 stands beside the frozen one from 5 to 5.
        axis.setStart(start == 0 ? 1 : 0);
        axis.setEnd(end);
        verifyNumbersApart(axis, QStringLiteral("beside a frozen %1..%2").arg(start).arg(end));
    }

    // Dragged with the mouse towards the end marker, the start stops a step
    // before it, both numbers readable; set onto the end from outside, the
    // start's number goes below the bar; dragged back, it returns over its
    // marker.
    void draggedOntoTheEnd()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(8);
        axis.setEnd(12);
        QLabel *startNumber = label(axis, "startValueLabel");
        QVERIFY(startNumber->y() < TimeAxis::TrackY);
        // Four steps would take the start from 8 onto the end at 12; the drag stops at 11.
        drag(axis, startMarker(axis), 4 * 25);
        QCOMPARE(axis.startPosition(), 11);
        verifyNumbersApart(axis, QStringLiteral("dragged next to the end"));
        // Setting the value skips the limit that holds during a drag, which is the way to bring
        // both numbers to the same step.
        axis.setStart(12);
        QVERIFY(startNumber->y() >= TimeAxis::TrackY + TimeAxis::TrackHeight);
        verifyNumbersApart(axis, QStringLiteral("set onto the end"));
        // Counted from 12, where the marker was just set, so three steps back lead to 9.
        drag(axis, startMarker(axis), -3 * 25);
        QCOMPARE(axis.startPosition(), 9);
        QVERIFY(startNumber->y() < TimeAxis::TrackY);
        verifyNumbersApart(axis, QStringLiteral("dragged back"));
    }

    // While a simulation plays, the cursor's number and the start's never
    // run into each other, at step 0 ("0 0") or later.
    void simulationNumbersApart()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(0);
        axis.setEnd(1);
        axis.startSimulation();
        verifyNumbersApart(axis, QStringLiteral("before the first tick"));
        int ticks = 0;
        // The bound keeps a cursor that fails to advance from hanging the test. A full run needs
        // 500 ticks to reach step 20.
        while (axis.currentSimulationTime() < 20 && ticks < 1000) {
            axis.simulationStep();
            ++ticks;
            verifyNumbersApart(
                axis, QStringLiteral("tick %1, step %2").arg(ticks).arg(axis.currentSimulationTime()));
        }
        // Tells a finished run from a loop that stopped at the tick bound.
        QCOMPARE(axis.currentSimulationTime(), 20);
    }

    void moveAfterReleaseDoesNothing()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        drag(axis, startMarker(axis), 30);
        QCOMPARE(axis.startPosition(), 1);
        QSignalSpy starts(&axis, &TimeAxis::startChanged);
        QWindow *window = axis.windowHandle();
        // No button is held here, so these moves must not be taken for a continued drag.
        // Connecting the spy after the drag keeps the drag's own signal out of the count.
        QTest::mouseMove(window, QPoint(400, 20));
        QTest::mouseMove(window, QPoint(100, 40));
        QCOMPARE(starts.size(), 0);
        QCOMPARE(axis.startPosition(), 1);
    }

    void selectingAnotherBarFreezesThePreviousOne()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(2);
        axis.setEnd(9);
        // The new bar takes over the selection and the markers, so the following calls leave the
        // first bar at 2 to 9.
        axis.addBar();
        axis.setStart(11);
        axis.setEnd(17);

        QProgressBar *first = axis.barAt(0);
        QProgressBar *second = axis.barAt(1);
        QVERIFY(hasNormalLook(first));
        QVERIFY(hasSelectedLook(second));

        QSignalSpy starts(&axis, &TimeAxis::startChanged);
        QSignalSpy ends(&axis, &TimeAxis::endChanged);
        axis.selectBar(0);
        QCOMPARE(axis.selectedBarIndex(), 0);
        QVERIFY(hasSelectedLook(first));
        QVERIFY(hasNormalLook(second));
        // Selecting a bar announces its stored positions, so that listeners can follow. last() is
        // used because the test does not fix how many signals come.
        QCOMPARE(starts.last().at(0).toInt(), 2);
        QCOMPARE(ends.last().at(0).toInt(), 9);
        QCOMPARE(axis.startPosition(), 2);
        QCOMPARE(axis.endPosition(), 9);

        // The frozen bar shows its numbers under its two ends.
        QList<QLabel *> shown;
        for (QLabel *l : axis.findChildren<QLabel *>()) {
            // The y condition leaves out the numbers over the markers, which lie above the track.
            if (l->isVisible() && l->y() > 30 && (l->text() == "11" || l->text() == "17"))
                shown << l;
        }
        QCOMPARE(shown.size(), 2);
        for (QLabel *l : shown) {
            if (l->text() == "11")
                QCOMPARE(l->x(), second->x());
            else
                QCOMPARE(l->x(), second->x() + second->width());
        }

        // Dragging now moves the first bar only.
        drag(axis, endMarker(axis), 50);
        // 50 pixels are two steps, from 9 to 11. The first bar now ends where the second begins,
        // and the second must not have moved.
        QCOMPARE(first->x() + first->width(), 30 + 25 * 11);
        QCOMPARE(second->geometry(), QRect(30 + 25 * 11, 30, 25 * 6, 15));
    }

    void selectBarOutOfRangeIsIgnored()
    {
        TimeAxis axis;
        axis.addBar();
        axis.selectBar(3);
        axis.selectBar(-1);
        // Both calls are ignored altogether: the selection stays on the bar that had it and is not
        // cleared.
        QCOMPARE(axis.selectedBarIndex(), 0);
        axis.removeBar(5);
        QCOMPARE(axis.barCount(), 1);
    }

    void removeBarHidesMarkers()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.addBar();
        axis.setStart(4);
        // Removes the selected bar. The selection is dropped and does not pass to the bar that is
        // left.
        axis.removeBar(1);
        QCOMPARE(axis.barCount(), 1);
        QCOMPARE(axis.selectedBarIndex(), -1);
        QVERIFY(!startMarker(axis)->isVisible());
        QVERIFY(!endMarker(axis)->isVisible());
        QVERIFY(!label(axis, "startValueLabel")->isVisible());
        QVERIFY(!label(axis, "endValueLabel")->isVisible());
        axis.selectBar(0);
        // The full range is the remaining bar's own; the start of 4 went away with the removed
        // bar.
        QCOMPARE(axis.startPosition(), 0);
        QCOMPARE(axis.endPosition(), 20);
        QVERIFY(startMarker(axis)->isVisible());
    }

    void removingAnUnselectedBarFreezesTheSelectedOne()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.addBar();
        axis.setStart(3);
        axis.setEnd(8);
        // The selected bar has index 1 and moves down to 0. The selection does not follow it, so
        // it takes the normal look and gets its two numbers below the track.
        axis.removeBar(0);
        QCOMPARE(axis.barCount(), 1);
        QCOMPARE(axis.selectedBarIndex(), -1);
        QVERIFY(hasNormalLook(axis.barAt(0)));
        int numbers = 0;
        for (QLabel *l : axis.findChildren<QLabel *>())
            if (l->isVisible() && l->y() > 30 && (l->text() == "3" || l->text() == "8"))
                ++numbers;
        QCOMPARE(numbers, 2);
    }

    void markersIgnorePressesWhileSimulating()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(2);
        axis.setEnd(6);
        axis.startSimulation();
        QVERIFY(axis.isSimulating());
        // The cursor is a bar of its own, appended after the existing one, so the earlier indexes
        // stay valid during a run.
        QCOMPARE(axis.barCount(), 2);
        QCOMPARE(axis.barAt(1)->geometry(), QRect(30, 30, 0, 15));
        // The end marker now stands at the cursor's end and no longer at the edited bar's 6.
        QCOMPARE(axis.endPosition(), 0);

        QSignalSpy starts(&axis, &TimeAxis::startChanged);
        QSignalSpy ends(&axis, &TimeAxis::endChanged);
        QSignalSpy released(&axis, &TimeAxis::markerReleased);
        // A press during a run does not begin a drag at all, so not even the release is announced.
        drag(axis, startMarker(axis), 60);
        QTest::mouseMove(axis.windowHandle(), QPoint(300, 20));
        drag(axis, endMarker(axis), 60);
        QCOMPARE(starts.size(), 0);
        QCOMPARE(ends.size(), 0);
        QCOMPARE(released.size(), 0);
        QCOMPARE(axis.barAt(1)->width(), 0);
    }

    void simulationAnnouncesEveryStep()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.startSimulation();
        QSignalSpy times(&axis, &TimeAxis::simulationTimeChanged);
        QSignalSpy ended(&axis, &TimeAxis::simulationEnded);
        // No bar was added before, so the cursor is the one at index 0.
        QProgressBar *cursor = axis.barAt(0);

        // tick -> step announced at that tick
        QList<int> announcedAt;
        // One pixel per tick over a track of 500 pixels, so the last of these ticks fills the
        // track.
        for (int tick = 1; tick <= 500; ++tick) {
            const int before = int(times.size());
            axis.simulationStep();
            QCOMPARE(cursor->width(), tick);
            QCOMPARE(endMarker(axis)->x(), 30 + tick);
            if (times.size() > before)
                announcedAt << tick;
        }
        // Steps 0 to 20 make 21 announcements. Step 0 comes with the first tick, every later one
        // when the cursor has covered that many times 25 pixels: step 3 at tick 75.
        QCOMPARE(announcedAt.size(), 21);
        QCOMPARE(announcedAt.first(), 1);
        for (int step = 1; step <= 20; ++step)
            QCOMPARE(announcedAt.at(step), 25 * step);
        for (int step = 0; step <= 20; ++step)
            QCOMPARE(times.at(step).at(0).toInt(), step);
        QCOMPARE(label(axis, "endValueLabel")->text(), QStringLiteral("20"));
        // Filling the track does not yet end the run; that takes one more tick.
        QCOMPARE(ended.size(), 0);

        // One tick after the cursor spans the track the run ends and the
        // cursor returns to 0.
        axis.simulationStep();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(cursor->width(), 0);
        QCOMPARE(axis.endPosition(), 0);
        QCOMPARE(times.size(), 21);
        // -1 means that no step of the next run has been reached, which is why a replay can
        // announce step 0 again.
        QCOMPARE(axis.currentSimulationTime(), -1);

        // A replay announces the steps again from 0.
        times.clear();
        // 501 ticks make a complete run, the closing tick included, so the end is announced a
        // second time.
        for (int tick = 1; tick <= 501; ++tick)
            axis.simulationStep();
        QCOMPARE(times.size(), 21);
        for (int step = 0; step <= 20; ++step)
            QCOMPARE(times.at(step).at(0).toInt(), step);
        QCOMPARE(ended.size(), 2);
    }

    void simulationHighlightsTheBarsUnderTheCursor()
    {
        TimeAxis axis;
        showAxis(axis);
        axis.addBar();
        axis.setStart(5);
        axis.setEnd(12);
        axis.addBar();
        axis.setStart(0);
        axis.setEnd(2);
        axis.addBar();
        axis.setStart(7);
        axis.setEnd(7);
        // The three bars cover 5 to 12, 0 to 2 and nothing at 7. The cursor is appended behind
        // them, so indexes 0 to 2 still name them.
        axis.startSimulation();
        QProgressBar *middle = axis.barAt(0);
        QProgressBar *early = axis.barAt(1);
        QProgressBar *empty = axis.barAt(2);

        int ticks = 0;
        // The tick count carries over between calls, so the targets must rise; a target already
        // passed does nothing.
        auto runTo = [&](int tick) {
            while (ticks < tick) {
                axis.simulationStep();
                ++ticks;
            }
        };
        runTo(1);
        QVERIFY(hasSelectedLook(early));
        QVERIFY(hasNormalLook(middle));
        runTo(50); // the cursor's end is at the first pixel of step 2
        QVERIFY(hasNormalLook(early));
        // 5 * 25 = 125 is the first tick at which the bar from 5 to 12 is lit. It stays lit up to
        // 299 and goes out at 12 * 25 = 300, so its end step is exclusive.
        runTo(125);
        QVERIFY(hasSelectedLook(middle));
        runTo(299);
        QVERIFY(hasSelectedLook(middle));
        // The cursor has long passed step 7 by now, and the bar without width is not lit.
        QVERIFY(hasNormalLook(empty));
        runTo(300);
        QVERIFY(hasNormalLook(middle));
    }
};

// The widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestTimeAxis)
#include "tst_timeaxis.moc"
