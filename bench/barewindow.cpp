// The yardstick of the start-up benchmark: an empty Qt main window of the
// program's window size. With MEVOLTA_STARTUP_PROBE set it writes
// "startup-probe visible <ms>" at its first paint and ends, like the program.
// With MEVOLTA_STARTUP_PROBE=memory it writes "startup-probe memory start <kB>",
// its resident memory a second after the first paint, and ends.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {
const QElapsedTimer g_startTimer = [] {
    QElapsedTimer t;
    t.start();
    return t;
}();

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

class Probe : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint) {
            m_done = true;
            std::printf("startup-probe visible %.1f\n", g_startTimer.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            if (qgetenv("MEVOLTA_STARTUP_PROBE") == "memory") {
                QTimer::singleShot(1000, qApp, [] {
                    std::printf("startup-probe memory start %ld\n", residentKilobytes());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
                return QObject::eventFilter(watched, event);
            }
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(944, 844);
    if (!qEnvironmentVariableIsEmpty("MEVOLTA_STARTUP_PROBE"))
        window.installEventFilter(new Probe(&window));
    window.show();
    return app.exec();
}
