// Plays an interval simulation of one body half with many records on the
// real body picture and measures every 40 ms tick of the simulation timer.
//
//   simulation [records]      (default 200; run under QT_QPA_PLATFORM=offscreen or a display)
//
// Full runs in one process, one after the other on the same picture:
//   "changed bars only"  - the program as it is: a bar is restyled only when its look changes;
//                          played twice. Both runs do much the same work tick for tick, so the
//                          smaller of a tick's two CPU times leaves out a disturbance of the
//                          shared machine that hit one run only; the worst of these is printed too
//                          (a tick that came late moves the cursor on by more pixels, so under load
//                          the runs differ in their ticks);
//   "every bar"          - the same run, but on each tick every bar the cursor is in or has
//                          passed gets its style sheet set again, as a plain reading of the
//                          tick would do.
// For each run it prints the mean and worst tick (time spent handling the timer event), and the
// wall time from Play to the announcement of step 20 (the cursor stands where the time played
// puts it: 20 s, however late the ticks come) and to the end of the run (the first tick from
// 20.04 s on). Under load (e.g. 4 `yes >/dev/null` beside it on two cores) both stay within a
// fraction of a per cent. Tick times are given as wall time and as the
// thread's CPU time; on a busy machine only the latter is free of other processes' time slices.
// The worst CPU time is also given apart for the 21 ticks that announce a step (the picture is
// redrawn and the bars the cursor enters or leaves are restyled) and for the other ticks.

#include "view/abstractbodypart.h"
#include "model/partstatus.h"
#include "view/body.h"
#include "view/dotspair.h"
#include "model/intervaldotspair.h"
#include "intervals/intervalsimulation.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "model/catalogue.h"
#include "model/programmodel.h"
#include "intervals/timeaxis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProgressBar>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// CPU time of this thread: unlike the wall clock it leaves out the time the
// (shared, busy) machine gave to other processes in the middle of a tick.
qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Times the delivery of the simulation timer's events.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        auto *timer = event->type() == QEvent::Timer ? qobject_cast<QTimer *>(receiver) : nullptr;
        if (!timer || timer->interval() != IntervalSimulation::TickInterval || !axis)
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = threadCpuNs();
        stepAnnounced = false;
        const bool handled = QApplication::notify(receiver, event);
        if (restyleEveryBar)
            restyleAll();
        ticks.push_back(clock.nsecsElapsed());
        cpuTicks.push_back(threadCpuNs() - cpuBefore);
        stepTicks.push_back(stepAnnounced);
        return handled;
    }

    void restyleAll()
    {
        static const QString selected = TimeAxis::barStyleSheet(true);
        static const QString normal = TimeAxis::barStyleSheet(false);
        QProgressBar *cursor = axis->barAt(axis->barCount() - 1);
        const int a = cursor->x() + cursor->width();
        for (int i = 0; i < axis->barCount(); ++i) {
            QProgressBar *bar = axis->barAt(i);
            const int right = bar->x() + bar->width();
            if (bar->x() <= a && a < right) {
                bar->setStyleSheet(selected);
                bar->setValue(100);
            } else if (a >= right) {
                bar->setStyleSheet(normal);
            }
        }
    }

    TimeAxis *axis = nullptr;
    bool restyleEveryBar = false;
    std::vector<qint64> ticks;
    std::vector<qint64> cpuTicks;
    std::vector<bool> stepTicks; // the tick announced a new step
    bool stepAnnounced = false;
};

struct RunFigures
{
    double meanMs = 0;
    double worstMs = 0;
    int ticks = 0;
    double meanCpuMs = 0;
    double worstCpuMs = 0;
    int slowTicks = 0;            // ticks that took longer than 5 ms
    double worstStepCpuMs = 0;    // worst of the 21 ticks that announce a step
    double worstOtherCpuMs = 0;   // worst of the other ticks
    std::vector<qint64> cpuTicks; // every tick's CPU time, in order
    double toStep20Ms = 0;
    double toEndMs = 0;
};

RunFigures play(TimingApplication &app, ProgramScene &scene, bool restyleEveryBar)
{
    IntervalSimulation simulation(scene.model(), scene.body(), scene.suit(), true);
    simulation.show();
    auto *axis = simulation.findChild<TimeAxis *>(QStringLiteral("timeAxis"));
    app.axis = axis;
    app.restyleEveryBar = restyleEveryBar;
    app.ticks.clear();
    app.cpuTicks.clear();
    app.stepTicks.clear();

    QElapsedTimer clock;
    qint64 step20 = 0;
    QObject::connect(axis, &TimeAxis::simulationTimeChanged, [&](int seconds) {
        app.stepAnnounced = true;
        if (seconds == TimeAxis::StepCount)
            step20 = clock.nsecsElapsed();
    });
    QEventLoop loop;
    QObject::connect(axis, &TimeAxis::simulationEnded, &loop, &QEventLoop::quit);

    QCoreApplication::processEvents();
    clock.start();
    simulation.findChild<QToolButton *>(QStringLiteral("toolButton"))->click();
    loop.exec();
    const qint64 end = clock.nsecsElapsed();
    app.axis = nullptr;

    RunFigures figures;
    figures.ticks = int(app.ticks.size());
    qint64 sum = 0;
    for (qint64 t : app.ticks) {
        sum += t;
        figures.worstMs = std::max(figures.worstMs, t / 1e6);
        if (t > 5000000LL)
            ++figures.slowTicks;
    }
    figures.meanMs = figures.ticks ? sum / 1e6 / figures.ticks : 0;
    qint64 cpuSum = 0;
    for (size_t i = 0; i < app.cpuTicks.size(); ++i) {
        const qint64 t = app.cpuTicks[i];
        cpuSum += t;
        figures.worstCpuMs = std::max(figures.worstCpuMs, t / 1e6);
        double &worst = app.stepTicks[i] ? figures.worstStepCpuMs : figures.worstOtherCpuMs;
        worst = std::max(worst, t / 1e6);
    }
    figures.cpuTicks = app.cpuTicks;
    figures.meanCpuMs = figures.ticks ? cpuSum / 1e6 / figures.ticks : 0;
    figures.toStep20Ms = step20 / 1e6;
    figures.toEndMs = end / 1e6;
    simulation.accept();
    return figures;
}

void print(const char *name, const RunFigures &f)
{
    std::printf("%-18s ticks %d  wall: mean %.3f ms  worst %.3f ms  over 5 ms: %d   cpu: mean %.3f ms  worst "
                "%.3f ms\n"
                "%-18s cpu worst: %.3f ms of the ticks that announce a step, %.3f ms of the others\n"
                "%-18s Play -> step 20: %.3f s (promised 20.000 s, %+.2f %%)  Play -> end: %.3f s (promised "
                "20.040 s, %+.2f %%)\n",
                name, f.ticks, f.meanMs, f.worstMs, f.slowTicks, f.meanCpuMs, f.worstCpuMs, "",
                f.worstStepCpuMs, f.worstOtherCpuMs, "", f.toStep20Ms / 1000,
                (f.toStep20Ms / 20000 - 1) * 100, f.toEndMs / 1000, (f.toEndMs / 20040 - 1) * 100);
}

} // namespace

int main(int argc, char **argv)
{
    TimingApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    ProgramModel model;
    ProgramScene scene(&model);
    Body *body = scene.body();
    QGraphicsView view(scene.scene());
    view.resize(904, 919);
    view.show();

    // A few base impulses, and records of every upper pair spread over the
    // half-hour (deterministic, so both runs and every machine see the same).
    const QList<ContactRow> &pairs = model.pairs();
    Program program;
    for (int id = 0; id < 24; id += 5) {
        program.impulses[0][id] = 50;
        program.statuses[0][pairs.at(id).partId] |= pairs.at(id).first ? 1 : 2;
    }
    quint32 seed = 12345;
    auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(bound));
    };
    for (int i = 0; i < records; ++i) {
        const int id = i % 24;
        IntervalDotsPair record(pairs.at(id).partId, id, pairs.at(id).name);
        record.setValue(25 + 5 * next(30));
        const int start = next(20);
        record.setStart(start);
        record.setEnd(start + 1 + next(20 - start));
        program.records[Program::Upper][0].append(record);
        program.statuses[0][record.partId()] = PartStatus::Intervals;
    }
    model.newProgram(program);
    // Decode and draw every muscle picture once, so that neither run pays for
    // the first showing of a picture.
    for (int status : {1, 2, 3, 4, 0}) {
        body->showStatuses(QList<int>(Body::PARTS, status));
        view.viewport()->repaint();
    }
    body->endPreview();
    QCoreApplication::processEvents();

    QFile loadFile(QStringLiteral("/proc/loadavg"));
    const QByteArray load =
        loadFile.open(QIODevice::ReadOnly) ? loadFile.readLine().trimmed() : QByteArray("n/a");
    std::printf("interval simulation, %d records of the upper body, tick %d ms (load average %s)\n", records,
                IntervalSimulation::TickInterval, load.constData());
    const RunFigures cached = play(app, scene, false);
    print("changed bars only", cached);
    const RunFigures again = play(app, scene, false);
    print("  the same again", again);
    // Both runs do the same work tick for tick, so the smaller of a tick's two
    // CPU times leaves out what the shared machine added to one of them.
    double steadyWorstMs = 0;
    for (size_t i = 0; i < std::min(cached.cpuTicks.size(), again.cpuTicks.size()); ++i)
        steadyWorstMs = std::max(steadyWorstMs, std::min(cached.cpuTicks[i], again.cpuTicks[i]) / 1e6);
    std::printf(
        "changed bars only, worst tick of both runs (each tick the smaller of its two CPU times): %.3f ms\n",
        steadyWorstMs);
    const RunFigures naive = play(app, scene, true);
    print("every bar", naive);
    std::printf(
        "ratio every bar / changed bars only: mean tick %.1fx, worst tick %.1fx (cpu: %.1fx, %.1fx)\n",
        naive.meanMs / cached.meanMs, naive.worstMs / cached.worstMs, naive.meanCpuMs / cached.meanCpuMs,
        naive.worstCpuMs / cached.worstCpuMs);

    return 0;
}
