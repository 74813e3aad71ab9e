#include "device/framereader.h"

#include <QDebug>

namespace {

// What the bytes at one position are.
enum class Head {
    Frame,      // a whole frame whose checksum holds
    Incomplete, // a head so far, but bytes are missing
    NoLetter,   // the byte is no start letter
    BadSecondLetter,
    BadLength,   // a length byte no frame has, or a type of another length
    UnknownType, // a type the unit never sends
    BadChecksum
};

bool isStartLetter(char byte)
{
    return byte == char(FrameCodec::StartA) || byte == char(FrameCodec::StartV);
}

// Examines the bytes at `bytes`, `available` of them; sets `length` to the
// frame's length once the length byte is known.
Head examine(const char *bytes, qsizetype available, int &length)
{
    if (!isStartLetter(bytes[0]))
        return Head::NoLetter;
    if (available < 2)
        return Head::Incomplete;
    if (bytes[1] != char(FrameCodec::SecondLetter))
        return Head::BadSecondLetter;
    if (available < 3)
        return Head::Incomplete;
    length = FrameReader::frameLengthFor(quint8(bytes[2]));
    if (length < 0)
        return Head::BadLength;
    if (available < 4)
        return Head::Incomplete;
    const int required = FrameCodec::requiredLength(quint8(bytes[3]));
    if (required < 0)
        return Head::UnknownType;
    if (required != length)
        return Head::BadLength;
    if (available < length)
        return Head::Incomplete;
    if (quint8(bytes[length - 1]) != FrameCodec::checksum(bytes, length - 1))
        return Head::BadChecksum;
    return Head::Frame;
}

ReceivedFrame decode(const char *frame)
{
    ReceivedFrame received;
    const quint8 type = quint8(frame[3]);
    received.type = type;
    if (type == FrameCodec::AH_PACKET_DATA_4) {
        received.kind = ReceivedFrame::StatusAnswer;
        quint32 serial = 0;
        for (int i = 3; i >= 0; --i)
            serial = (serial << 8) | quint8(frame[7 + i]);
        received.serialNumber = serial;
        return received;
    }
    const int index = type - FrameCodec::AH_PACKET_DATA_0;
    received.kind = ReceivedFrame::PairCodes;
    received.firstPair = FrameCodec::firstPair(index);
    received.codes = QByteArray(frame + 4, FrameCodec::pairsInFrame(index));
    received.closesSet = type == FrameCodec::AH_PACKET_DATA_3;
    return received;
}

} // namespace

int FrameReader::frameLengthFor(quint8 lengthByte)
{
    static constexpr quint8 types[] = {FrameCodec::AH_PACKET_DATA_0, FrameCodec::AH_PACKET_DATA_2,
                                       FrameCodec::AH_PACKET_DATA_4};
    for (const quint8 type : types) {
        const int length = FrameCodec::requiredLength(type);
        if (lengthByte == length - 3)
            return length;
    }
    return -1;
}

QList<ReceivedFrame> FrameReader::pass(const QByteArray &arrived)
{
    QList<ReceivedFrame> frames;
    if (m_buffer.isEmpty())
        m_buffer = arrived; // shared, not copied
    else
        m_buffer.append(arrived);

    const char *bytes = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    qsizetype pos = 0;
    while (pos < size) {
        int length = 0;
        const Head head = examine(bytes + pos, size - pos, length);
        switch (head) {
        case Head::Frame:
            frames.append(decode(bytes + pos));
            m_peerUsesV = bytes[pos] == char(FrameCodec::StartV);
            pos += length;
            continue;
        case Head::NoLetter: {
            qsizetype next = pos + 1;
            while (next < size && !isStartLetter(bytes[next]))
                ++next;
            pos = next;
            qDebug() << "ERROR: Incorrect first letter";
            continue;
        }
        case Head::BadSecondLetter:
            qDebug() << "ERROR: Incorrect second letter";
            break;
        case Head::BadLength:
            qDebug() << "ERROR: Incorrect length";
            break;
        case Head::UnknownType:
            break;
        case Head::BadChecksum:
            ++m_badChecksums;
            qDebug() << "ERROR wrong checksum";
            break;
        case Head::Incomplete: {
            // A whole frame behind an unfinished head proves that the head
            // was none: a frame of the unit holds no whole frame inside it.
            bool frameBehind = false;
            for (qsizetype at = pos + 1; !frameBehind && size - at >= FrameCodec::StatusAnswerLength; ++at) {
                int behind = 0;
                frameBehind = examine(bytes + at, size - at, behind) == Head::Frame;
            }
            if (!frameBehind) {
                m_buffer = m_buffer.mid(pos);
                return frames;
            }
            qDebug() << "ERROR: Incomplete frame";
            break;
        }
        }
        // The head failed: drop its first byte and search on behind it.
        ++pos;
    }
    m_buffer.clear();
    return frames;
}
