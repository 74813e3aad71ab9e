// Shows the interval dialog on a program with few and with many records and
// walks its list with the arrow keys.
//
//   intervaldialog [runs]      (default 5; run under QT_QPA_PLATFORM=offscreen or a display)
//
// For 10 and for 800 records in the upper body half (800 is the most a file
// holds) it prints, as medians of `runs` fresh dialogs:
//   - first show: constructing the dialog, showing it and painting its first
//     frame (wall time and the thread's CPU time);
//   - the widgets the dialog is made of;
//   - resident memory the first show added (of the first run, while the
//     dialog is open);
//   - per key: one arrow key on the list, handled and what it changed
//     painted, walking the list down to its end and up again (mean and
//     worst of the run, median over the runs); the same walk again with the
//     whole dialog repainted after each key; and whether the walks left the
//     program unmodified.
// INTERVALDIALOG_PICTURE=name writes each dialog as shown to name-<records>.png.

#include "intervals/intervaldialog.h"
#include "model/catalogue.h"
#include "model/programmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QUndoStack>
#include <QtTest>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `count` records of the upper pairs in turn, each over a span of its own.
Program programWith(int count)
{
    Program program;
    const QList<ContactRow> &contacts = Catalogue::contacts();
    for (int i = 0; i < count; ++i) {
        const int pair = i % Program::FirstLowerPair;
        IntervalDotsPair record(contacts.at(pair).partId, pair, contacts.at(pair).name);
        record.setValue(25 + 5 * (i % 30));
        record.setStart(i % 17);
        record.setEnd(i % 17 + 1 + i % 3);
        program.records[Program::Upper][0].append(record);
    }
    program.colourHalfhour(0, contacts);
    return program;
}

struct Run
{
    double showMs = 0;
    double showCpuMs = 0;
    int widgets = 0;
    double memoryMb = 0;
    double keyMeanMs = 0;
    double keyWorstMs = 0;
    double repaintMeanMs = 0;
    double repaintWorstMs = 0;
    int keys = 0;
    bool unmodified = true;
};

Run measure(int count)
{
    Run run;
    ProgramModel model;
    model.newProgram(programWith(count));
    QCoreApplication::processEvents();

    const double memoryBefore = residentMb();
    QElapsedTimer clock;
    clock.start();
    const qint64 cpuBefore = threadCpuNs();
    auto *dialog = new IntervalDialog(&model, nullptr, nullptr);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        std::fprintf(stderr, "the dialog was not exposed\n");
    dialog->repaint();
    run.showMs = clock.nsecsElapsed() / 1e6;
    run.showCpuMs = (threadCpuNs() - cpuBefore) / 1e6;
    run.memoryMb = residentMb() - memoryBefore;
    run.widgets = int(dialog->findChildren<QWidget *>().size()) + 1;
    // A look at the dialog as it was shown: INTERVALDIALOG_PICTURE=name
    // writes name-<records>.png.
    const QByteArray picture = qgetenv("INTERVALDIALOG_PICTURE");
    if (!picture.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(picture) + QStringLiteral("-%1.png").arg(count));

    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetUp"));
    list->setFocus();
    list->setCurrentRow(0);
    QCoreApplication::processEvents();
    const int stepsBefore = model.undoStack()->count();
    const bool modifiedBefore = model.isModified();

    // Walks down the list and up again: each key handled and what it made
    // dirty painted, or (wholeDialog) the whole dialog painted after each.
    const auto walk = [&](bool wholeDialog, double *mean, double *worst) {
        std::vector<double> keys;
        const auto press = [&](Qt::Key key) {
            QElapsedTimer keyClock;
            keyClock.start();
            QTest::keyClick(list, key);
            if (wholeDialog)
                dialog->repaint();
            QCoreApplication::processEvents();
            keys.push_back(keyClock.nsecsElapsed() / 1e6);
        };
        for (int i = 1; i < count; ++i)
            press(Qt::Key_Down);
        for (int i = 1; i < count; ++i)
            press(Qt::Key_Up);
        double sum = 0;
        for (double k : keys)
            sum += k;
        *mean = keys.empty() ? 0 : sum / keys.size();
        *worst = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
        return int(keys.size());
    };
    run.keys = walk(false, &run.keyMeanMs, &run.keyWorstMs);
    walk(true, &run.repaintMeanMs, &run.repaintWorstMs);
    run.unmodified = model.undoStack()->count() == stepsBefore && model.isModified() == modifiedBefore;
    delete dialog;
    QCoreApplication::processEvents();
    return run;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    std::printf("interval dialog, medians of %d runs (load average %.2f)\n", runs, loadAverage());
    for (int count : {10, 800}) {
        std::vector<double> show, showCpu, keyMean, keyWorst, repaintMean, repaintWorst;
        Run first;
        bool unmodified = true;
        for (int r = 0; r < runs; ++r) {
            const Run run = measure(count);
            if (r == 0)
                first = run;
            show.push_back(run.showMs);
            showCpu.push_back(run.showCpuMs);
            keyMean.push_back(run.keyMeanMs);
            keyWorst.push_back(run.keyWorstMs);
            repaintMean.push_back(run.repaintMeanMs);
            repaintWorst.push_back(run.repaintWorstMs);
            unmodified = unmodified && run.unmodified;
        }
        std::printf("%4d records: first show %.1f ms (CPU %.1f ms), %d widgets, +%.1f MB resident;"
                    " per key %.2f ms mean, %.2f ms worst (%d keys); with the whole dialog repainted after"
                    " each key %.2f ms mean, %.2f ms worst; program %s\n",
                    count, median(show), median(showCpu), first.widgets, first.memoryMb, median(keyMean),
                    median(keyWorst), first.keys, median(repaintMean), median(repaintWorst),
                    unmodified ? "unmodified" : "MODIFIED by the walks");
    }
    std::printf("load average after: %.2f\n", loadAverage());
    return 0;
}
