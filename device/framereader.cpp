#include "device/framereader.h"

#include "device/framecodec.h"

#include <QDebug>
#include <cstring>

namespace {

void countLetters(const char *bytes, qsizetype size, qsizetype &a, qsizetype &v)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] == 'A')
            ++a;
        else if (bytes[i] == 'V')
            ++v;
    }
}

} // namespace

void FrameReader::consumeTo(qsizetype absolute)
{
    qsizetype a = 0, v = 0;
    countLetters(m_buffer.constData() + m_head, absolute - m_head, a, v);
    m_countA -= a;
    m_countV -= v;
    m_head = absolute;
}

void FrameReader::consumeToNextLetter(char letter)
{
    // The caller has made sure such a letter exists behind the head.
    const qsizetype next = m_buffer.indexOf(letter, m_head + 1);
    consumeTo(next < 0 ? m_buffer.size() : next);
}

QList<ReceivedFrame> FrameReader::pass(const QByteArray &arrived)
{
    QList<ReceivedFrame> frames;

    countLetters(arrived.constData(), arrived.size(), m_countA, m_countV);
    m_buffer.append(arrived);

    const char passLetter = m_countV > 0 ? 'V' : 'A';
    const char otherLetter = passLetter == 'V' ? 'A' : 'V';
    m_peerUsesV = passLetter == 'V';

    if (bufferedSize() > BufferCap && lettersBehindHead(passLetter) == 0
        && lettersBehindHead(otherLetter) == 0) {
        // Nothing here can start a frame the unit sent: keep only the tail.
        consumeTo(m_buffer.size() - BufferCap);
        qDebug() << "ERROR: receive buffer overflow";
    }

    for (;;) {
        const qsizetype live = bufferedSize();
        if (live == 0)
            break;
        // Frames are cut at the pass's start letter. A stray byte of that
        // letter at the head with none behind it (a 'V' in the noise of an
        // 'A' unit) would hold everything up, so then the other letter cuts.
        char letter = passLetter;
        if (lettersBehindHead(passLetter) == 0) {
            if (lettersBehindHead(otherLetter) == 0)
                break;
            letter = otherLetter;
        }

        const char first = letterAt(0);
        if (first != 'A' && first != 'V') {
            const qsizetype at = m_buffer.indexOf(letter, m_head);
            consumeTo(at < 0 ? m_buffer.size() : at);
            qDebug() << "ERROR: Incorrect first letter";
            continue;
        }
        if (live < 2)
            break;
        if (letterAt(1) != 'H') {
            consumeToNextLetter(letter);
            qDebug() << "ERROR: Incorrect second letter";
            continue;
        }
        if (live < 3)
            break;
        const int lengthByte = qint8(letterAt(2));
        if (lengthByte < 0) {
            consumeToNextLetter(letter);
            qDebug() << "ERROR: Incorrect length";
            continue;
        }
        const int length = lengthByte + 3;
        if (live < length)
            break; // the rest of the frame has not arrived yet

        const char *frame = m_buffer.constData() + m_head;
        if (quint8(frame[length - 1]) != FrameCodec::checksum(frame, length - 1)) {
            consumeToNextLetter(letter);
            qDebug() << "ERROR wrong checksum";
            continue;
        }

        const quint8 type = length > 4 ? quint8(frame[3]) : 0;
        const int required = FrameCodec::requiredLength(type);
        if (required < 0) {
            consumeToNextLetter(letter);
            break;
        }
        if (length != required) {
            consumeToNextLetter(letter);
            qDebug() << "ERROR: Incorrect length";
            continue;
        }

        ReceivedFrame received;
        received.type = type;
        if (type == FrameCodec::TypeData4) {
            received.kind = ReceivedFrame::StatusAnswer;
            quint32 serial = 0;
            for (int i = 3; i >= 0; --i)
                serial = (serial << 8) | quint8(frame[7 + i]);
            received.serialNumber = serial;
            frames.append(received);
            consumeToNextLetter(letter);
            break;
        }
        const int index = type - FrameCodec::TypeData0;
        received.kind = ReceivedFrame::PairCodes;
        received.firstPair = FrameCodec::firstPair(index);
        received.codes = QByteArray(frame + 4, FrameCodec::pairsInFrame(index));
        received.closesSet = type == FrameCodec::TypeData3;
        frames.append(received);
        consumeToNextLetter(letter);
    }

    // Cut the consumed bytes off once they make up half of the buffer, into
    // a fresh array, so the memory held follows the bytes still waiting.
    if (m_head > 0 && m_head >= m_buffer.size() / 2) {
        m_buffer = QByteArray(m_buffer.constData() + m_head, m_buffer.size() - m_head);
        m_head = 0;
    }
    return frames;
}
