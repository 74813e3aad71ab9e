/*
 * Drives the real main window against the emulator by clicking its buttons, and compares tables of
 * 40 pairs by 40 steps. setUp() prepares a directory, the emulator, the port list and the window,
 * in that order. Each cycle then sends one random program, compares it with what the unit stored,
 * loads a different one and receives the first back. Results gather in counters, memory samples
 * and a list of failures, from which report() prints the figures and run() forms the exit code.
 */
#include "soakrunner.h"

#include "model/intervaldotspair.h"
#include "app/mainwindow.h"
#include "app/portsmenu.h"
#include "model/catalogue.h"
#include "model/programmodel.h"
#include "device/portdescription.h"
#include "app/recievedialog.h"
#include "device/devicelink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

// Static because a Qt message handler is a plain function without an object. The counts are read
// by report().
QMap<QString, int> SoakRunner::s_messages;

namespace {

constexpr int Pairs = 40;
constexpr int Steps = 40;
// Pairs 0 to 23 belong to the upper half of the body and 24 to 39 to the lower.
constexpr int FirstLowerPair = 24;

// Takes kB and prints MB: 51200 becomes "50.0 MB".
QString kb(qint64 value)
{
    return QStringLiteral("%1 MB").arg(double(value) / 1024.0, 0, 'f', 1);
}

// The list is passed by value, so sorting leaves the caller's samples in cycle order. With an even
// count the upper of the two middle values is returned: 1, 2, 3, 4 gives 3.
qint64 median(QList<qint64> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

SoakRunner::SoakRunner(const Options &options)
    : m_options(options)
    , m_random(options.seed)
{}

// The window goes first, while its unit is still running. The port list provider was set through a
// static call and would otherwise outlive the runner.
SoakRunner::~SoakRunner()
{
    delete m_window;
    m_emulator.stop();
    PortsMenu::setPortListProvider({});
}

void SoakRunner::countMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Fatal messages are printed whatever the settings and end the process; other messages are
    // counted and printed only on request.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
    // The environment is looked up once, at the first message that gets here, and the answer is
    // kept.
    static const bool verbose = qEnvironmentVariableIsSet("MEVOLTA_SOAK_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // Lines with numbers in them ("Interval list size 3") count under their words.
    QString key = message;
    key.remove(QRegularExpression(QStringLiteral("[0-9]+"))).squeeze();
    // A new text starts at 0 and becomes 1. Spaces left behind by removed numbers are trimmed, and
    // report() looks up its error texts in exactly this form.
    ++s_messages[key.simplified()];
}

// Polls the condition while handling events, so the window's timers and port keep working during
// the wait. The condition is tested before the clock, so one that already holds succeeds even with
// a limit of 0.
bool SoakRunner::waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short sleep keeps the loop from using a whole processor when there are no events.
        QThread::msleep(2);
    }
    return true;
}

// The send button being enabled is taken as the sign that the unit answers.
bool SoakRunner::waitConnected()
{
    auto *send = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonSend"));
    return waitFor([send] { return send->isEnabled(); }, 15000);
}

bool SoakRunner::setUp()
{
    // The run works in a directory of its own, so files written under relative names end up there
    // and not where the tool was started.
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        return false;
    // English texts, so the boxes can be told apart by what they say.
    QFile settings(m_dir.filePath(QStringLiteral("trInfo.save")));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&settings);
    // A fixed stream version keeps the bytes the same whichever Qt version writes them.
    stream.setVersion(QDataStream::Qt_5_15);
    stream << QStringLiteral("English");
    settings.close();

    const QStringList faults = {
        QStringLiteral("--garbage"),     QString::number(m_options.garbage), QStringLiteral("--drop"),
        QString::number(m_options.drop), QStringLiteral("--seed"),           QString::number(m_options.seed),
    };
    m_emulator.setProgramPath(m_options.emulator);
    if (!m_emulator.start(m_dir.filePath(QStringLiteral("unit.json")), faults)) {
        std::fprintf(stderr, "soak: the emulator %s did not start\n", qPrintable(m_options.emulator));
        return false;
    }
    const QList<PortDescription> ports = {{QStringLiteral("emulator"), m_emulator.path()}};
    // The port list holds nothing but the emulator's terminal, so the run cannot pick a real port.
    // This has to be in place before the device menu is filled below.
    PortsMenu::setPortListProvider([ports] { return ports; });

    m_window = new MainWindow(nullptr);
    m_window->show();
    m_model = m_window->model();

    // The box "All data was successfully sent" waits for OK in a loop of its own.
    auto *answerer = new QTimer(m_window);
    // The timer belongs to the window and goes with it. It also fires inside the event loop of a
    // modal box, which is the only way to answer a box while the click that opened it has not
    // returned.
    answerer->setInterval(20);
    QObject::connect(answerer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The box about an incomplete receive is left open on purpose: cycle() looks for it to
        // learn how the receive ended.
        if (!box || !box->isVisible() || box->objectName() == QLatin1String("incompleteReceiveBox"))
            return;
        // The operator keeps no random program: "Save changes?" before a Recieve is answered Discard.
        if (box->objectName() == QLatin1String("saveChangesBox")) {
            // Discard has the destructive role in a message box, so it is found without depending
            // on the button's text.
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                    button->click();
            // The click has answered the box, so the accept() below must not follow.
            return;
        }
        box->accept();
    });
    answerer->start();

    QMenu *device = m_window->findChild<QMenu *>(QStringLiteral("menuDevice"));
    // Nobody opens the menu here, so the signal that opening would send is sent by hand before the
    // actions are read.
    emit device->aboutToShow();
    QMenu *portsMenu = nullptr;
    // There is no break, so the last entry with a submenu is the one used.
    for (QAction *action : device->actions())
        if (action->menu())
            portsMenu = action->menu();
    if (!portsMenu || portsMenu->actions().isEmpty())
        return false;
    // The list given to the ports menu has a single entry, so the first action stands for the
    // emulator.
    portsMenu->actions().constFirst()->trigger();
    if (!waitConnected()) {
        std::fprintf(stderr, "soak: the emulator does not answer\n");
        return false;
    }
    return true;
}

void SoakRunner::clearProgram()
{
    m_model->newProgram();
}

// A program as an operator might make it: some pairs on, a few interval
// records per body half, and now and then two different half-hours.
bool SoakRunner::loadRandomProgram()
{
    // One program in three gets two half-hours. All choices are drawn from m_random in a fixed
    // order, so a seed repeats the same programs; one more draw anywhere would change all that
    // follow.
    const bool halfhour = m_random.bounded(3) == 0;
    const QList<ContactRow> &pairs = m_model->pairs();
    // Gives 25 to 170 in steps of 5, as the largest draw is 29 and 25 + 5 * 29 = 170. A width is
    // therefore never 0, which stands for a pair that is off.
    auto width = [this] { return 25 + 5 * int(m_random.bounded(30)); };
    Program program;
    auto fillHalfhour = [&](int h) {
        // Draws 0, 1 and 2 out of ten switch a pair on, so about 30 % of the pairs have a base
        // width.
        for (int id = 0; id < Pairs; ++id)
            program.impulses[h][id] = m_random.bounded(10) < 3 ? width() : 0;
        for (bool upper : {true, false}) {
            // Each body half gets 0 to 3 records. They may fall on the same pair and overlap,
            // which also tests the rule that the later record wins.
            const int records = int(m_random.bounded(4));
            for (int r = 0; r < records; ++r) {
                // The upper draw gives 0 to 23. The lower one gives 24 plus 0 to 15, so 24 to 39.
                const int id = upper ? int(m_random.bounded(FirstLowerPair))
                                     : FirstLowerPair + int(m_random.bounded(Pairs - FirstLowerPair));
                IntervalDotsPair record(pairs.at(id).partId, id, pairs.at(id).name);
                const int start = int(m_random.bounded(20));
                record.setStart(start);
                // The end lies after the start and at most at 20. A start of 5 gives 6 to 20; a
                // start of 19 leaves bounded(1), which is 0, and so exactly 20.
                record.setEnd(start + 1 + int(m_random.bounded(20 - start)));
                record.setValue(width());
                program.records[upper ? Program::Upper : Program::Lower][h].append(record);
            }
        }
    };
    fillHalfhour(0);
    if (halfhour) {
        program.halfhourMode = true;
        fillHalfhour(1);
    }
    m_model->newProgram(program);
    return halfhour;
}

// The 40-step table the editor's program stands for: per half-hour the base
// impulses with the interval records laid over them, later records winning.
SoakRunner::Table SoakRunner::modelTable()
{
    const Program &program = m_model->program();
    Table table(Pairs, QList<int>(Steps, 0));
    for (int h = 0; h < 2; ++h) {
        // Outside halfhour mode the records of the first list are laid over both halves of the
        // table.
        const int listHalf = program.halfhourMode ? h : 0;
        for (int pair = 0; pair < Pairs; ++pair)
            for (int t = 0; t < 20; ++t)
                table[pair][20 * h + t] = program.impulses[h].value(pair);
        // Runs after the base widths are in place, because records replace them. A record covers
        // its start but not its end: 3 to 7 sets steps 3, 4, 5 and 6, and in the second half-hour
        // 23 to 26. The limits 0 and 20 keep it inside its own half.
        for (const auto &body : program.records)
            for (const IntervalDotsPair *r : body[listHalf].items())
                for (int t = qMax(0, r->start()); t < qMin(20, r->end()); ++t)
                    table[r->id()][20 * h + t] = r->value();
    }
    return table;
}

// Compares steps 0 to 19 with 20 to 39 of each pair. cycle() uses it to tell which mode to expect
// after a receive: halfhour mode if any pair differs, otherwise off.
bool SoakRunner::halvesDiffer(const Table &table)
{
    for (const QList<int> &row : table)
        if (row.mid(0, 20) != row.mid(20, 20))
            return true;
    return false;
}

// Describes the first mismatch, with a as what was found and b as what was expected. Only the part
// both tables have is compared, so an empty table is allowed, and the sizes are reported if
// nothing differs there.
QString SoakRunner::difference(const Table &a, const Table &b)
{
    for (int pair = 0; pair < qMin(a.size(), b.size()); ++pair)
        for (int step = 0; step < qMin(a[pair].size(), b[pair].size()); ++step)
            if (a[pair][step] != b[pair][step])
                return QStringLiteral("pair %1 step %2: %3 instead of %4")
                    .arg(pair)
                    .arg(step)
                    .arg(a[pair][step])
                    .arg(b[pair][step]);
    return QStringLiteral("table sizes %1 and %2").arg(a.size()).arg(b.size());
}

qint64 SoakRunner::residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field is the resident size in pages. With pages of 4096 bytes, 25600 pages give
    // 25600 * 4 = 102400 kB.
    return fields.value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// Notes a failure for the report and prints it at once, counting cycles from 1. It does not stop
// the run; that depends on what cycle() returns.
void SoakRunner::fail(int index, const QString &what)
{
    const QString line = QStringLiteral("cycle %1: %2").arg(index + 1).arg(what);
    m_failures << line;
    std::fprintf(stderr, "soak: FAIL %s\n", qPrintable(line));
}

// Returns false only where going on makes no sense, when the unit is gone or an upload was not
// stored or not settled. Wrong contents are noted as failures and the run continues.
bool SoakRunner::cycle(int index)
{
    if (!waitConnected()) {
        fail(index, QStringLiteral("the unit stopped answering"));
        return false;
    }
    auto *sendButton = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonSend"));
    auto *recieveButton = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonRecieve"));
    auto *dialog = m_window->findChild<RecieveDialog *>();

    // Send: the unit must store exactly the editor's program (the faults
    // spoil only what the unit sends).
    if (loadRandomProgram())
        ++m_halfhourPrograms;
    // Taken before the click, this is the reference for both the stored program and the later
    // receive.
    const Table sent = modelTable();
    const int uploadsBefore = m_emulator.dump().value(QStringLiteral("uploads")).toInt();
    // The window reads the upload back; the next command waits for its verdict.
    int verdict = 0; // 1 verified, -1 failed
    DeviceLink *link = m_window->deviceLink();
    const QMetaObject::Connection verified =
        QObject::connect(link, &DeviceLink::uploadVerified, [&verdict] { verdict = 1; });
    const QMetaObject::Connection failed = QObject::connect(
        link, &DeviceLink::uploadFailed, [&verdict](const QString &, const QStringList &) { verdict = -1; });
    // A unit lost during the check ends it too: the window then reports the
    // upload as unchecked itself, without a verdict of the link.
    const QMetaObject::Connection lost =
        QObject::connect(link, &DeviceLink::unitLost, [&verdict] { verdict = -1; });
    // The three connections are made before the click, so a verdict that comes while it is still
    // running is not missed.
    sendButton->click();
    const bool ended = waitFor([&] { return verdict != 0; }, 30000);
    // The lambdas write to the local variable verdict, so they must be cut off before this
    // function returns.
    QObject::disconnect(verified);
    QObject::disconnect(failed);
    QObject::disconnect(lost);
    // One send must raise the counter by at least two. This is tested before the missing verdict,
    // so that an upload which never arrived is reported as such and not as a slow check.
    if (m_emulator.dump().value(QStringLiteral("uploads")).toInt() < uploadsBefore + 2) {
        fail(index, QStringLiteral("the unit did not store the upload"));
        return false;
    }
    if (!ended) {
        fail(index, QStringLiteral("the upload's check neither passed nor failed within 30 s"));
        return false;
    }
    const Table stored = m_emulator.storedProgram();
    if (stored == sent)
        ++m_uploadsEqual;
    else
        fail(index,
             QStringLiteral("the unit stored another program than was sent: ") + difference(stored, sent));
    // A differing table was already noted as a failure above. Being reported as held as well is a
    // second failure with its own count.
    if (verdict > 0 && stored != sent) {
        ++m_falseSuccesses;
        fail(index, QStringLiteral("the upload was reported held, but the unit holds another program"));
    }
    if (verdict > 0)
        ++m_uploadsVerified;
    else if (stored == sent)
        ++m_uploadsUnverified; // the read-back met the noise; the window offered to send again

    // Receive into an editor that holds another program.
    loadRandomProgram();
    // The state before the receive is kept to prove that an incomplete one changes nothing. As the
    // editor now holds a newly drawn program, a receive that did nothing would normally show up as
    // a difference from what was sent.
    const Table before = modelTable();
    const bool modeBefore = m_model->isHalfhourMode();
    if (!waitConnected()) {
        fail(index, QStringLiteral("the unit stopped answering"));
        return false;
    }
    int attempts = 0;
    const QMetaObject::Connection counting =
        QObject::connect(link, &DeviceLink::receiveAttemptStarted, [&attempts] { ++attempts; });
    // The wait below takes a hidden dialog as the end of the receive, so the dialog must be
    // showing, or be finished, by the time click() returns.
    recieveButton->click();
    // Five attempts of at most a 3 s silence and an answer each.
    if (!waitFor([dialog] { return !dialog->isVisible(); }, 40000)) {
        fail(index, QStringLiteral("the receive neither ended nor was reported incomplete within 40 s"));
        // Closes the dialog that is still open, so that it does not stand in the way of the next
        // cycle.
        dialog->reject();
    }
    QObject::disconnect(counting);
    m_receiveAttempts += attempts;
    const Table after = modelTable();
    // The box is the only sign used to tell the outcomes apart: if it exists the receive was
    // incomplete, otherwise it counts as complete.
    if (auto *box = m_window->findChild<QMessageBox *>(QStringLiteral("incompleteReceiveBox"))) {
        ++m_incomplete;
        if (after != before)
            fail(index, QStringLiteral("a receive reported incomplete changed the editor's program: ")
                            + difference(after, before));
        else if (m_model->isHalfhourMode() != modeBefore)
            fail(index, QStringLiteral("a receive reported incomplete changed the halfhour mode"));
        box->close();
        // Carries out pending deletions now, so the next cycle's search by name does not find this
        // old box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        // Wrong programs are included in this count; report() subtracts them again.
        ++m_complete;
        // The unit holds what it stored of the upload (checked above).
        if (after != sent) {
            ++m_wrongPrograms;
            fail(index,
                 QStringLiteral("a complete receive differs from what was sent: ") + difference(after, sent));
        } else if (m_model->isHalfhourMode() != halvesDiffer(sent))
            fail(index, QStringLiteral("halfhour mode after a complete receive is %1")
                            .arg(m_model->isHalfhourMode()));
    }
    return true;
}

int SoakRunner::run()
{
    if (!setUp())
        return 2;
    m_rssAtStart = residentKb();
    std::printf("soak: %d cycles against %s (seed %u; garbage before %.1f %% of the unit's frames, "
                "%.1f %% of its frames dropped)\n",
                m_options.cycles, qPrintable(m_emulator.path()), m_options.seed, 100.0 * m_options.garbage,
                100.0 * m_options.drop);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < m_options.cycles; ++i) {
        if (!cycle(i))
            break;
        // One sample is taken per finished cycle, so the length of m_rss is also the number of
        // cycles completed. The exit code and the report both depend on that.
        m_rss << residentKb();
        m_emulatorRss << m_emulator.residentKb();
        if ((i + 1) % 10 == 0 || i + 1 == m_options.cycles) {
            std::printf("  cycle %3d: %d complete, %d incomplete, %lld failures, RSS %s, %.0f s\n", i + 1,
                        m_complete, m_incomplete, qlonglong(m_failures.size()),
                        qPrintable(kb(m_rss.constLast())), clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    // The report must come before the return below, because it may add a failure for memory
    // growth.
    report(clock.elapsed());
    return m_failures.isEmpty() && m_rss.size() == m_options.cycles ? 0 : 1;
}

void SoakRunner::report(qint64 elapsedMs)
{
    const int cycles = int(m_rss.size());
    // Memory after a warm-up of a tenth of the run (at least 10 cycles), as
    // the median of ten samples, against the median of the last ten.
    const int warmUp = qMin(qMax(0, cycles - 1), qMax(10, cycles / 10));
    // With 200 cycles warmUp is 20, so samples 20 to 29 are set against 190 to 199. With 5 cycles
    // it is limited to 4, both medians use the last sample and the growth is 0.
    const qint64 early = median(m_rss.mid(warmUp, 10));
    // The larger start keeps warm-up samples out in short runs: with 15 cycles the samples begin
    // at 10 and not at 5.
    const qint64 late = median(m_rss.mid(qMax(warmUp, cycles - 10)));
    // An empty list has no largest element to read, which happens when the first cycle already
    // ended the run.
    const qint64 peak = m_rss.isEmpty() ? 0 : *std::max_element(m_rss.cbegin(), m_rss.cend());
    const qint64 growth = late - early;
    // Least-squares slope after the warm-up, kB per cycle.
    double slope = 0;
    const int n = cycles - warmUp;
    // A single sample has no slope, and the divisor below would be 0.
    if (n > 1) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int i = warmUp; i < cycles; ++i) {
            sx += i;
            sy += double(m_rss[i]);
            sxx += double(i) * i;
            sxy += double(i) * double(m_rss[i]);
        }
        // For 100, 102 and 104 kB at cycles 0, 1 and 2 the sums are 3, 306, 5 and 310, which gives
        // (3 * 310 - 3 * 306) / (3 * 5 - 3 * 3) = 12 / 6 = 2 kB per cycle.
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }
    // Growth equal to the limit still passes, and so does memory that shrank.
    const bool flat = growth <= m_options.memoryLimitKb;
    if (!flat)
        m_failures << QStringLiteral("resident memory grew by %1 kB after the warm-up").arg(growth);

    // These texts must equal the keys made by countMessage(), without digits. value() gives 0 for
    // a text that never came and does not add it to the map.
    const int lineFaults = s_messages.value(QStringLiteral("ERROR: Incorrect first letter"))
                           + s_messages.value(QStringLiteral("ERROR: Incorrect second letter"))
                           + s_messages.value(QStringLiteral("ERROR wrong checksum"))
                           + s_messages.value(QStringLiteral("ERROR: Incorrect length"));

    std::printf("\nSoak figures\n");
    std::printf(
        "  cycles:            %d of %d in %.0f s (%.1f s per cycle), %d with two different half-hours\n",
        cycles, m_options.cycles, elapsedMs / 1000.0, cycles ? elapsedMs / 1000.0 / cycles : 0.0,
        m_halfhourPrograms);
    // Missing fields read as 0, so without a dump the figures are zeros, and the tests in the
    // output below avoid dividing by them.
    const QJsonObject sentByUnit = m_emulator.dump().value(QStringLiteral("sent")).toObject();
    const double frames = sentByUnit.value(QStringLiteral("frames")).toDouble();
    const double bytes = sentByUnit.value(QStringLiteral("bytes")).toDouble();
    const double garbageBytes = sentByUnit.value(QStringLiteral("garbageBytes")).toDouble();
    const double dropped = sentByUnit.value(QStringLiteral("dropped")).toDouble();
    std::printf("  faults injected:   %.0f garbage bytes in %.0f bytes the unit sent (%.2f %%), "
                "%.0f of its %.0f frames dropped (%.2f %%)\n",
                garbageBytes, bytes, bytes > 0 ? 100.0 * garbageBytes / bytes : 0.0, dropped, frames,
                frames > 0 ? 100.0 * dropped / frames : 0.0);
    // The number covers just the four kinds added up above, while the list in brackets shows each
    // text that begins with ERROR, so the list can come to more.
    std::printf("  reader drops:      %d debug lines (", lineFaults);
    bool firstItem = true;
    for (auto it = s_messages.cbegin(); it != s_messages.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("ERROR")))
            continue;
        std::printf("%s%s: %d", firstItem ? "" : ", ", qPrintable(it.key()), it.value());
        firstItem = false;
    }
    std::printf(")\n");
    std::printf("  uploads:           %d sent, %d stored exactly as sent; the read-back confirmed %d, "
                "could not confirm %d\n",
                cycles, m_uploadsEqual, m_uploadsVerified, m_uploadsUnverified);
    std::printf("  receives:          %d complete and equal to what was sent, %d reported incomplete "
                "with the editor's program untouched; %d attempts in all (%.2f per receive)\n",
                m_complete - m_wrongPrograms, m_incomplete, m_receiveAttempts,
                cycles ? double(m_receiveAttempts) / cycles : 0.0);
    std::printf("  wrong programs:    %d (complete receives that differ from the unit's program)\n",
                m_wrongPrograms);
    std::printf("  false successes:   %d (uploads reported held that the unit does not hold)\n",
                m_falseSuccesses);
    // The growth is printed with its sign, so a fall in memory can be told from a rise.
    std::printf("  resident memory:   %s at start, %s after %d warm-up cycles, %s at the end, peak %s; "
                "growth %+lld kB (%.2f kB per cycle)%s\n",
                qPrintable(kb(m_rssAtStart)), qPrintable(kb(early)), warmUp, qPrintable(kb(late)),
                qPrintable(kb(peak)), qlonglong(growth), slope, flat ? "" : "  TOO MUCH");
    if (!m_emulatorRss.isEmpty())
        std::printf("  emulator memory:   %s at the first cycle, %s at the last\n",
                    qPrintable(kb(m_emulatorRss.constFirst())), qPrintable(kb(m_emulatorRss.constLast())));
    if (qEnvironmentVariableIsSet("MEVOLTA_SOAK_LOG")) {
        std::printf("  debug lines of the program, by text:\n");
        for (auto it = s_messages.cbegin(); it != s_messages.cend(); ++it)
            std::printf("    %7d  %s\n", it.value(), qPrintable(it.key()));
    }
    std::printf("  failures:          %lld\n", qlonglong(m_failures.size()));
    for (const QString &failure : std::as_const(m_failures))
        std::printf("    %s\n", qPrintable(failure));
    // Uses the same condition as the exit code in run(); the two have to be changed together.
    std::printf("RESULT: %s\n", m_failures.isEmpty() && cycles == m_options.cycles ? "PASS" : "FAIL");
    std::fflush(stdout);
}
