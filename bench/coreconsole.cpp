// The yardstick of bench/cli-weight.sh: a console program on QtCore alone.
// Without arguments it writes a text of the length of the tool's usage;
// with a file it reads the file and writes its size, as a trivial "info".

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        const QString text = QStringLiteral("Usage: coreconsole [FILE]\n").repeated(80);
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    std::printf("%s: %lld bytes\n", argv[1], static_cast<long long>(file.readAll().size()));
    return 0;
}
