#pragma once

// What several tests set up alike: the serial numbers of the two kinds of
// unit the emulator plays, a link that runs faster than the program's, and
// the language settings file that makes a new window start in English.

#include "device/devicelink.h"

#include <QDataStream>
#include <QFile>
#include <QString>

namespace TestSupport {

// A full-program unit (serial number above 202550097) and a single-state one.
constexpr quint32 FullUnit = 202550098u;
constexpr quint32 SingleUnit = 202550000u;

// The link faster than the program's 1 s tick, 2 s disconnect and 3 s
// receive silence (tst_e2e keeps those). A unit sends a whole program in
// about half a second, during which its status answers wait behind the pair
// frames: the disconnect interval must be longer than that.
inline DeviceLink::Timing fastTiming(int disconnectMs = 1000)
{
    DeviceLink::Timing timing;
    timing.tickMs = 50;
    timing.disconnectMs = disconnectMs;
    timing.receiveSilenceMs = 400;
    return timing;
}

// The language settings file a window reads at start.
inline bool writeLanguageFile(const QString &path, const QString &language = QStringLiteral("English"))
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << language;
    return stream.status() == QDataStream::Ok;
}

} // namespace TestSupport
