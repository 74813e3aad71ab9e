#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// A frame the reader took up from the control unit.
struct ReceivedFrame
{
    enum Kind { StatusAnswer, PairCodes };
    Kind kind = StatusAnswer;
    quint8 type = 0;
    quint32 serialNumber = 0;  // status answer: bytes 7..10, least significant first
    int firstPair = 0;         // pair frame: 0, 12, 24 or 32
    QByteArray codes;          // pair frame: the 12 or 8 pair codes
    bool closesSet = false;    // pair frame of type 0x23
};

// Collects the bytes the control unit sends and finds its frames in them.
//
// One pass per arrival of data. The start letter of a pass is 'V' when the
// buffer holds a 'V' byte anywhere, else 'A'. A frame at the head of the
// buffer is examined only once a further start letter lies behind it, and
// only once all its bytes have arrived. When no byte of the pass's letter lies
// behind the head but one of the other letter does, the other letter takes
// its place for the cut, so a stray 'V' cannot hold up an 'A' unit's frames. Bad first or second letters, bad
// length bytes, wrong checksums and pair or status frames of the wrong
// length are dropped up to the next start letter with a debug line, and the
// pass goes on with what follows: ending the pass there would leave the rest
// of a burst waiting for later arrivals, so that after a noisy stretch the
// status answers would queue up behind it for seconds. A frame is consumed by
// cutting at the next start letter behind its first byte. Pair frames and
// dropped bytes go on with the pass, a status answer or an unknown type ends
// it. Without a start letter the buffer keeps at most BufferCap bytes.
//
// The bytes consumed are skipped by an offset and cut off in bulk, so the
// work per pass is proportional to the bytes that arrive and are consumed,
// never to the whole backlog.
class FrameReader
{
public:
    static constexpr qsizetype BufferCap = 4096;

    // Runs one pass over the buffer with the newly arrived bytes appended and
    // returns the frames it took up, in order.
    QList<ReceivedFrame> pass(const QByteArray &arrived);

    bool peerUsesV() const { return m_peerUsesV; }
    // The bytes not consumed yet.
    QByteArray buffered() const { return m_buffer.mid(m_head); }
    qsizetype bufferedSize() const { return m_buffer.size() - m_head; }

private:
    char letterAt(qsizetype offset) const { return m_buffer.at(m_head + offset); }
    void consumeTo(qsizetype absolute);
    void consumeToNextLetter(char letter);
    qsizetype countOf(char letter) const { return letter == 'V' ? m_countV : m_countA; }
    qsizetype lettersBehindHead(char letter) const
    {
        return countOf(letter) - (letterAt(0) == letter ? 1 : 0);
    }

    QByteArray m_buffer;
    qsizetype m_head = 0;
    qsizetype m_countA = 0;  // 'A' bytes in the unconsumed part
    qsizetype m_countV = 0;  // 'V' bytes in the unconsumed part
    bool m_peerUsesV = false;
};
