// suit-emulator: the control unit of the suit, on a pseudo-terminal.
//
// It opens a pseudo-terminal, prints the path of its terminal side on the
// first line of standard output, and then plays the unit's part of the
// serial protocol: it answers status ticks, stores the programs it is sent
// and sends its program back on request. Commands on standard input change
// its behaviour while it runs; see README.md.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint8_t kTick = 0xA5;
constexpr uint8_t kGetStatus = 0x84;
constexpr int kPairs = 40;
constexpr int kSteps = 40;
constexpr uint32_t kLastSingleStateSerial = 202550097u;

struct Options
{
    uint32_t serial = 202550098u;
    char letter = 'A';
    std::string dumpPath;
    std::string loadPath;
    double garbage = 0.0;
    double badChecksum = 0.0;
    double drop = 0.0;
    double badLength = 0.0;
    double strayV = 0.0;
    long silentAfter = -1;
    long hangupAfter = -1;
    long receiveSteps = -1;    // steps a receive sends before the unit stops; -1 all
    bool storeNothing = false; // uploads are taken but nothing is stored
    long brokenAnswers = 0;    // GET_STATUS answers still to come that lose frame 0x21 of brokenSteps
    // The steps each broken answer loses, one list per answer (the last
    // list serves the answers after it).
    std::vector<std::vector<int>> brokenSteps = {{5}};
    long brokenSoFar = 0; // broken answers sent since the lists were set
    // GET_STATUS answers still to come that pause after pauseAfterSteps
    // steps; -1: every answer from now on.
    long pauseAnswers = 0;
    int pauseAfterSteps = 20;
    int pauseMs = 0;
    // GET_STATUS answers still to come that begin lateMs after the request
    // instead of at once; -1: every answer from now on.
    long lateAnswers = 0;
    int lateMs = 0;
    long extraStepAnswers = 0; // GET_STATUS answers still to come that send step extraStep twice; -1 every
    int extraStep = 1;
    long changeAfter = -1; // GET_STATUS answers after which the program becomes changePath's
    std::string changePath;
    bool unasked = false; // a set of pair frames goes with every status answer
    bool endless = false; // GET_STATUS is answered by frames that never close a step, for ever
    unsigned seed = 1;
    bool pace = true;
};

// A unit stores widths as the line's one-byte codes.
uint8_t encode(int width)
{
    if (width <= 0)
        return 0;
    int code = (width - 20) / 5;
    code = std::max(0, std::min(31, code));
    return uint8_t(0x80 | code);
}

int decode(uint8_t code)
{
    return (code & 0x80) ? 20 + 5 * (code & 0x1F) : 0;
}

// "5", "1-20" or "6,30": the steps of a broken answer (0-based); lists
// separated by "/" are for the first, second, ... broken answer.
bool parseSteps(const std::string &text, std::vector<std::vector<int>> &lists)
{
    std::vector<std::vector<int>> parsedLists;
    std::istringstream answers(text);
    std::string list;
    while (std::getline(answers, list, '/')) {
        std::vector<int> parsed;
        std::istringstream in(list);
        std::string part;
        while (std::getline(in, part, ',')) {
            const size_t dash = part.find('-');
            try {
                const int first = std::stoi(part.substr(0, dash));
                const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
                if (first < 0 || last < first || last >= kSteps)
                    return false;
                for (int step = first; step <= last; ++step)
                    parsed.push_back(step);
            } catch (const std::exception &) {
                return false;
            }
        }
        if (parsed.empty())
            return false;
        parsedLists.push_back(parsed);
    }
    if (parsedLists.empty())
        return false;
    lists = parsedLists;
    return true;
}

// A number of answers, or "every" for all answers from now on (-1).
bool readCount(std::istream &in, long &count)
{
    std::string word;
    if (!(in >> word))
        return false;
    if (word == "every") {
        count = -1;
        return true;
    }
    try {
        count = std::stol(word);
    } catch (const std::exception &) {
        return false;
    }
    return count >= 0;
}

// Takes one answer off a count of answers still to come (-1: every answer);
// true when this answer is one of them.
bool takeOne(long &count)
{
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

uint8_t checksumOf(const uint8_t *frame, size_t lengthWithoutChecksum)
{
    uint8_t sum = 0x0F;
    for (size_t i = 3; i < lengthWithoutChecksum; ++i)
        sum ^= frame[i];
    return sum;
}

class Unit
{
public:
    Unit(const Options &options, int master)
        : opt(options)
        , fd(master)
        , random(options.seed)
    {
        for (auto &row : program)
            std::fill(std::begin(row), std::end(row), uint8_t(0));
        std::fill(std::begin(current), std::end(current), uint8_t(0));
        std::fill(std::begin(pending), std::end(pending), uint8_t(0));
        if (!opt.loadPath.empty())
            load(opt.loadPath);
    }

    bool fullProgram() const { return opt.serial > kLastSingleStateSerial; }

    // Bytes from the program.
    void received(const uint8_t *bytes, size_t size)
    {
        input.insert(input.end(), bytes, bytes + size);
        size_t pos = 0;
        while (true) {
            // A frame starts with 'A' or 'V' followed by 'H'.
            while (pos < input.size() && input[pos] != 'A' && input[pos] != 'V')
                ++pos;
            if (input.size() - pos < 3)
                break;
            if (input[pos + 1] != 'H') {
                ++pos;
                continue;
            }
            const size_t length = size_t(input[pos + 2]) + 3;
            if (length < 6 || length > 17) {
                ++pos;
                continue;
            }
            if (input.size() - pos < length)
                break;
            const uint8_t *frame = input.data() + pos;
            if (frame[length - 1] != checksumOf(frame, length - 1)) {
                ++badFrames;
                event("bad-frame");
                ++pos;
                continue;
            }
            handle(frame, length);
            pos += length;
        }
        input.erase(input.begin(), input.begin() + long(pos));
    }

    // Bytes waiting for the line, and the places in them where the unit
    // pauses before sending on: (offset into output, milliseconds).
    std::vector<uint8_t> output;
    std::vector<std::pair<size_t, int>> holds;

    // The unit stops sending for ms at the end of what is queued now.
    void holdOutput(int ms)
    {
        if (ms > 0)
            holds.emplace_back(output.size(), ms);
    }

    // Takes n sent bytes off the queue.
    void sent(size_t n)
    {
        output.erase(output.begin(), output.begin() + long(n));
        for (auto &hold : holds)
            hold.first -= std::min(hold.first, n);
        answerEnd -= std::min(answerEnd, n);
    }
    bool hangup = false;

    void command(const std::string &line)
    {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "dump") {
            dump();
        } else if (word == "silent") {
            int on = 1;
            in >> on;
            silent = on != 0;
        } else if (word == "garbage") {
            in >> opt.garbage;
        } else if (word == "bad-checksum") {
            in >> opt.badChecksum;
        } else if (word == "drop") {
            in >> opt.drop;
        } else if (word == "bad-length") {
            in >> opt.badLength;
        } else if (word == "stray-v") {
            in >> opt.strayV;
        } else if (word == "silent-after") {
            in >> opt.silentAfter;
            silentFrom = ticks;
        } else if (word == "hangup") {
            hangup = true;
        } else if (word == "load") {
            std::string path;
            in >> path;
            load(path);
        } else if (word == "pace") {
            int on = 1;
            in >> on;
            opt.pace = on != 0;
        } else if (word == "store-nothing") {
            int on = 1;
            in >> on;
            opt.storeNothing = on != 0;
        } else if (word == "broken-answers") {
            in >> opt.brokenAnswers;
            opt.brokenSoFar = 0;
            std::string steps;
            if (in >> steps && !parseSteps(steps, opt.brokenSteps)) {
                event("bad-steps " + steps);
                return;
            }
        } else if (word == "pause-answers") {
            if (!readCount(in, opt.pauseAnswers) || !(in >> opt.pauseAfterSteps >> opt.pauseMs)) {
                event("bad-arguments " + line);
                return;
            }
        } else if (word == "receive-steps") {
            in >> opt.receiveSteps;
        } else if (word == "late-answers") {
            if (!readCount(in, opt.lateAnswers) || !(in >> opt.lateMs)) {
                event("bad-arguments " + line);
                return;
            }
        } else if (word == "extra-step") {
            if (!readCount(in, opt.extraStepAnswers) || !(in >> opt.extraStep)) {
                event("bad-arguments " + line);
                return;
            }
        } else if (word == "change-after") {
            in >> opt.changeAfter >> opt.changePath;
        } else if (word == "unasked") {
            int on = 1;
            in >> on;
            opt.unasked = on != 0;
        } else if (word == "endless") {
            int on = 1;
            in >> on;
            opt.endless = on != 0;
            streaming = false;
        } else if (word == "serial") {
            in >> opt.serial;
        } else if (word == "quit") {
            quit = true;
        } else if (!word.empty()) {
            event("unknown-command " + word);
            return;
        }
        event("ok " + word);
        dump();
    }

    bool quit = false;
    // Whether what the unit sends leaves at line speed (the `pace` command
    // changes it while the unit runs).
    bool pacing() const { return opt.pace; }

private:
    void handle(const uint8_t *frame, size_t length)
    {
        const uint8_t type = frame[3];
        if (type == 0x25 && length == 6) {
            // Each command comes twice, once per start letter: a unit takes
            // the copy that carries its own letter.
            if (char(frame[0]) != opt.letter)
                return;
            if (frame[4] == kTick)
                onTick();
            else if (frame[4] == kGetStatus)
                onGetStatus();
            else
                event("command " + std::to_string(frame[4]));
            return;
        }
        if (type >= 0x20 && type <= 0x23) {
            const int index = type - 0x20;
            const int first = index == 0 ? 0 : index == 1 ? 12 : index == 2 ? 24 : 32;
            const int count = index < 2 ? 12 : 8;
            if (int(length) != count + 5)
                return;
            std::copy(frame + 4, frame + 4 + count, pending + first);
            pendingMask |= 1u << index;
            return;
        }
        if (type == 0x24 && length == 8)
            onSegment(frame[4], frame[5], frame[6]);
    }

    void onTick()
    {
        ++ticks;
        if (opt.hangupAfter >= 0 && ticks > opt.hangupAfter) {
            event("hangup");
            hangup = true;
            return;
        }
        if (opt.silentAfter >= 0 && ticks - silentFrom > opt.silentAfter)
            silent = true;
        if (!silent) {
            uint8_t frame[12] = {uint8_t(opt.letter), 'H', 0x09, 0x24, 0, 0, 0, 0, 0, 0, 0, 0};
            for (int i = 0; i < 4; ++i)
                frame[7 + i] = uint8_t((opt.serial >> (8 * i)) & 0xFF);
            frame[11] = checksumOf(frame, 11);
            send(frame, sizeof frame);
            if (opt.unasked) {
                uint8_t column[kPairs];
                for (int pair = 0; pair < kPairs; ++pair)
                    column[pair] = fullProgram() ? program[pair][0] : current[pair];
                sendPairSet(column);
            }
            if (streaming) {
                // Frames 0x20, 0x21, 0x22 of step 0 again and again: no step
                // ever gets its closing frame.
                uint8_t column[kPairs];
                for (int pair = 0; pair < kPairs; ++pair)
                    column[pair] = program[pair][0];
                sendPairSet(column, 3);
            }
        }
        dump();
    }

    void sendPairSet(const uint8_t codes[kPairs], int frames = 4, int skip = -1)
    {
        for (int index = 0; index < frames; ++index) {
            if (index == skip)
                continue;
            const int first = index == 0 ? 0 : index == 1 ? 12 : index == 2 ? 24 : 32;
            const int count = index < 2 ? 12 : 8;
            uint8_t frame[17] = {uint8_t(opt.letter), 'H', uint8_t(count + 2), uint8_t(0x20 + index)};
            std::copy(codes + first, codes + first + count, frame + 4);
            frame[count + 4] = checksumOf(frame, size_t(count + 4));
            send(frame, size_t(count + 5));
        }
    }

    void onGetStatus()
    {
        ++getStatus;
        // A request that comes while an earlier answer is still to be sent
        // (held by a pause or a late start, or queued): the program asked a
        // unit that still owed it an answer.
        if (answerEnd > 0)
            ++busyRequests;
        if (silent)
            return;
        if (opt.endless) {
            streaming = true;
            event("streaming");
            dump();
            return;
        }
        // A broken answer loses frame 0x21 of the broken steps (step 5 unless
        // told otherwise; of the one set of a single-state unit).
        const bool broken = opt.brokenAnswers > 0;
        const std::vector<int> &brokenSteps =
            opt.brokenSteps[size_t(std::min<long>(opt.brokenSoFar, long(opt.brokenSteps.size()) - 1))];
        if (broken) {
            --opt.brokenAnswers;
            ++opt.brokenSoFar;
        }
        const bool pausing = takeOne(opt.pauseAnswers);
        // A late answer: the unit holds its line before the answer begins
        // (status answers wait too).
        if (takeOne(opt.lateAnswers))
            holdOutput(opt.lateMs);
        const bool extra = takeOne(opt.extraStepAnswers);
        auto isBroken = [&](int step) {
            return broken && std::find(brokenSteps.begin(), brokenSteps.end(), step) != brokenSteps.end();
        };
        if (fullProgram()) {
            const int steps = opt.receiveSteps >= 0 ? int(std::min<long>(opt.receiveSteps, kSteps)) : kSteps;
            for (int step = 0; step < steps; ++step) {
                if (pausing && step == opt.pauseAfterSteps)
                    holdOutput(opt.pauseMs);
                uint8_t column[kPairs];
                for (int pair = 0; pair < kPairs; ++pair)
                    column[pair] = program[pair][step];
                sendPairSet(column, 4, isBroken(step) ? 1 : -1);
                // A step sent twice: every later step comes one place later.
                if (extra && step == opt.extraStep)
                    sendPairSet(column);
            }
            event(broken ? "sent broken program" : "sent program");
        } else {
            sendPairSet(current, 4, broken ? 1 : -1);
            event(broken ? "sent broken current" : "sent current");
        }
        answerEnd = output.size();
        // Another client's upload between two answers: the program changes.
        if (opt.changeAfter > 0 && --opt.changeAfter == 0) {
            load(opt.changePath);
            event("changed program");
        }
        dump();
    }

    void onSegment(uint8_t length, uint8_t half, uint8_t remaining)
    {
        const bool complete = pendingMask == 0xF;
        pendingMask = 0;
        if (length == 0x3B && half == 0x3B && remaining == 0x01) {
            if (complete && opt.storeNothing) {
                ++ignored;
                event("stored nothing");
            } else if (complete) {
                std::copy(std::begin(pending), std::end(pending), std::begin(current));
                ++uploads;
                event("stored current");
            } else {
                ++rejected;
                event("rejected current");
            }
            dump();
            return;
        }
        if (half > 1) {
            event("rejected segment");
            return;
        }
        Stage &s = stage[half];
        if (s.cursor != 0 && remaining + 1 != s.lastRemaining) {
            // Not the segment that should follow: a segment went missing or
            // a new upload began; start the half-hour afresh.
            s = Stage();
        }
        s.lastRemaining = remaining;
        if (!complete || s.cursor + length > 20 || length == 0)
            s.broken = true;
        for (int step = s.cursor; step < std::min(20, s.cursor + int(length)); ++step)
            for (int pair = 0; pair < kPairs; ++pair)
                s.codes[pair][step] = pending[pair];
        s.cursor += length;
        if (remaining <= 1) {
            if (!s.broken && s.cursor == 20 && opt.storeNothing) {
                ++ignored;
                event("stored nothing");
            } else if (!s.broken && s.cursor == 20) {
                for (int pair = 0; pair < kPairs; ++pair)
                    for (int step = 0; step < 20; ++step)
                        program[pair][20 * half + step] = s.codes[pair][step];
                ++uploads;
                event("stored half " + std::to_string(half));
            } else {
                ++rejected;
                event("rejected half " + std::to_string(half));
            }
            s = Stage();
            dump();
        }
    }

    // Puts one frame on the line, with the faults asked for.
    void send(const uint8_t *frame, size_t length)
    {
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        ++faults.frames;
        if (opt.garbage > 0 && chance(random) < opt.garbage) {
            std::uniform_int_distribution<int> count(1, 8), byte(0, 255);
            for (int n = count(random); n > 0; --n) {
                output.push_back(uint8_t(byte(random)));
                ++faults.garbageBytes;
                ++faults.bytes;
            }
        }
        if (opt.strayV > 0 && chance(random) < opt.strayV) {
            output.push_back(0x56);
            ++faults.strayV;
            ++faults.bytes;
        }
        if (opt.drop > 0 && chance(random) < opt.drop) {
            ++faults.dropped;
            return;
        }
        const size_t start = output.size();
        output.insert(output.end(), frame, frame + length);
        faults.bytes += long(length);
        if (opt.badChecksum > 0 && chance(random) < opt.badChecksum) {
            output[start + length - 1] ^= 0x5A;
            ++faults.badChecksums;
        }
        if (opt.badLength > 0 && chance(random) < opt.badLength) {
            // Three bits flipped: a status answer's 0x09 reads 0x79.
            output[start + 2] ^= 0x70;
            ++faults.badLengths;
        }
    }

    void load(const std::string &path)
    {
        std::ifstream in(path);
        std::vector<int> widths;
        int w;
        while (in >> w)
            widths.push_back(w);
        if (widths.size() == size_t(kPairs * kSteps)) {
            for (int pair = 0; pair < kPairs; ++pair)
                for (int step = 0; step < kSteps; ++step)
                    program[pair][step] = encode(widths[size_t(pair * kSteps + step)]);
        } else if (widths.size() == size_t(kPairs)) {
            for (int pair = 0; pair < kPairs; ++pair)
                current[pair] = encode(widths[size_t(pair)]);
        } else {
            event("load-failed " + path);
        }
    }

    void dump()
    {
        if (opt.dumpPath.empty())
            return;
        std::ostringstream json;
        json << "{\n  \"serial\": " << opt.serial << ",\n  \"letter\": \"" << opt.letter
             << "\",\n  \"kind\": \"" << (fullProgram() ? "full" : "single") << "\",\n  \"ticks\": " << ticks
             << ",\n  \"getStatus\": " << getStatus << ",\n  \"uploads\": " << uploads
             << ",\n  \"ignored\": " << ignored << ",\n  \"rejected\": " << rejected
             << ",\n  \"badFrames\": " << badFrames << ",\n  \"busyRequests\": " << busyRequests
             << ",\n  \"silent\": " << (silent ? "true" : "false")
             << ",\n  \"sent\": { \"frames\": " << faults.frames << ", \"bytes\": " << faults.bytes
             << ", \"garbageBytes\": " << faults.garbageBytes << ", \"dropped\": " << faults.dropped
             << ", \"badChecksums\": " << faults.badChecksums << ", \"badLengths\": " << faults.badLengths
             << ", \"strayV\": " << faults.strayV << " }"
             << ",\n  \"program\": [";
        for (int pair = 0; pair < kPairs; ++pair) {
            json << (pair ? ",\n    [" : "\n    [");
            for (int step = 0; step < kSteps; ++step)
                json << (step ? "," : "") << decode(program[pair][step]);
            json << "]";
        }
        json << "\n  ],\n  \"current\": [";
        for (int pair = 0; pair < kPairs; ++pair)
            json << (pair ? "," : "") << decode(current[pair]);
        json << "]\n}\n";
        const std::string temporary = opt.dumpPath + ".tmp";
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << json.str();
        }
        std::rename(temporary.c_str(), opt.dumpPath.c_str());
    }

    void event(const std::string &text)
    {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }

    struct Stage
    {
        uint8_t codes[kPairs][20] = {};
        int cursor = 0;
        int lastRemaining = 0;
        bool broken = false;
    };

    Options opt;
    int fd;
    std::mt19937 random;
    std::vector<uint8_t> input;
    uint8_t program[kPairs][kSteps];
    uint8_t current[kPairs];
    uint8_t pending[kPairs];
    unsigned pendingMask = 0;
    Stage stage[2];
    long ticks = 0;
    long silentFrom = 0;
    long getStatus = 0;
    long uploads = 0;
    long ignored = 0; // whole uploads taken while storing nothing
    long rejected = 0;
    long badFrames = 0;
    long busyRequests = 0; // GET_STATUS requests that came while an answer was still to be sent
    size_t answerEnd = 0;  // bytes of the queue up to the end of the last answer
    bool silent = false;
    bool streaming = false; // an endless answer is running
    // What the unit put on the line, faults included (the "sent" object of the dump).
    struct
    {
        long frames = 0; // frames the unit meant to send
        long bytes = 0;  // bytes that went out, garbage included
        long garbageBytes = 0;
        long dropped = 0;
        long badChecksums = 0;
        long badLengths = 0; // frames whose length byte was spoilt
        long strayV = 0;     // single 0x56 bytes put before a frame
    } faults;
};

void usage()
{
    std::fprintf(stderr, "usage: suit-emulator [--serial N] [--letter A|V] [--dump FILE] [--load FILE]\n"
                         "                     [--garbage P] [--bad-checksum P] [--drop P]\n"
                         "                     [--bad-length P] [--stray-v P]\n"
                         "                     [--silent-after N] [--hangup-after N] [--receive-steps N]\n"
                         "                     [--store-nothing on|off] [--broken-answers N]\n"
                         "                     [--broken-steps LIST]\n"
                         "                     [--unasked on|off] [--endless on|off] [--seed N]\n"
                         "                     [--pace on|off]\n");
}

bool parse(int argc, char **argv, Options &opt)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return false;
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (arg == "--serial")
            opt.serial = uint32_t(std::stoul(value));
        else if (arg == "--letter" && (value == "A" || value == "V"))
            opt.letter = value[0];
        else if (arg == "--dump")
            opt.dumpPath = value;
        else if (arg == "--load")
            opt.loadPath = value;
        else if (arg == "--garbage")
            opt.garbage = std::stod(value);
        else if (arg == "--bad-checksum")
            opt.badChecksum = std::stod(value);
        else if (arg == "--drop")
            opt.drop = std::stod(value);
        else if (arg == "--bad-length")
            opt.badLength = std::stod(value);
        else if (arg == "--stray-v")
            opt.strayV = std::stod(value);
        else if (arg == "--silent-after")
            opt.silentAfter = std::stol(value);
        else if (arg == "--receive-steps")
            opt.receiveSteps = std::stol(value);
        else if (arg == "--store-nothing" && (value == "on" || value == "off"))
            opt.storeNothing = value == "on";
        else if (arg == "--broken-answers")
            opt.brokenAnswers = std::stol(value);
        else if (arg == "--broken-steps" && parseSteps(value, opt.brokenSteps))
            ;
        else if (arg == "--unasked" && (value == "on" || value == "off"))
            opt.unasked = value == "on";
        else if (arg == "--endless" && (value == "on" || value == "off"))
            opt.endless = value == "on";
        else if (arg == "--hangup-after")
            opt.hangupAfter = std::stol(value);
        else if (arg == "--seed")
            opt.seed = unsigned(std::stoul(value));
        else if (arg == "--pace" && (value == "on" || value == "off"))
            opt.pace = value == "on";
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Options opt;
    try {
        if (!parse(argc, argv, opt)) {
            usage();
            return 2;
        }
    } catch (const std::exception &) {
        usage();
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("suit-emulator: pseudo-terminal");
        return 1;
    }
    const char *name = ptsname(master);
    if (!name) {
        std::perror("suit-emulator: ptsname");
        return 1;
    }
    const std::string path = name;
    // Keep the terminal side open ourselves, raw, so nothing is echoed back
    // and the line stays up while the program closes and reopens its port.
    const int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios tio;
        if (tcgetattr(slave, &tio) == 0) {
            cfmakeraw(&tio);
            cfsetispeed(&tio, B38400);
            cfsetospeed(&tio, B38400);
            tcsetattr(slave, TCSANOW, &tio);
        }
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    Unit unit(opt, master);
    std::string stdinLine;
    bool stdinOpen = true;
    // With pacing, bytes cross the line no faster than 38400 baud carries
    // them, ten bits a byte, in both directions: what the unit sends reaches
    // the program, and what the program sends reaches the unit, only once
    // its line time has passed. Bytes go in slices of at most 32.
    using Clock = std::chrono::steady_clock;
    constexpr size_t slice = 32;
    auto lineTime = [](size_t bytes) { return std::chrono::microseconds(bytes * 10 * 1000000 / 38400); };
    // A slice starts when the line is free; when it became free only a
    // moment ago (the loop woke a little late), the line went on without a
    // gap, so the wake-up's lateness does not slow the pace down.
    auto sliceStart = [](Clock::time_point lineFree) {
        const Clock::time_point now = Clock::now();
        return now - lineFree < std::chrono::milliseconds(2)
                   ? std::max(lineFree, now - std::chrono::milliseconds(2))
                   : now;
    };
    // The slice on its way to the program, and when it has crossed.
    std::vector<uint8_t> leaving;
    Clock::time_point leavingArrives;
    Clock::time_point outputFree = Clock::now();
    // The slice on its way from the program, and when it has crossed.
    std::vector<uint8_t> arriving;
    Clock::time_point arrivingArrives;
    Clock::time_point inputFree = Clock::now();
    // A pause inside an answer (pause-answers, late-answers) holds the line until then.
    bool holding = false;
    Clock::time_point holdUntil;
    while (!unit.quit && !unit.hangup) {
        const bool pacing = unit.pacing();
        // When the loop must wake at the latest; none: only for input.
        bool timed = false;
        Clock::time_point wakeAt;
        auto wake = [&](Clock::time_point when) {
            wakeAt = timed ? std::min(wakeAt, when) : when;
            timed = true;
        };
        if (!pacing && !arriving.empty()) {
            unit.received(arriving.data(), arriving.size());
            arriving.clear();
        }
        if (!arriving.empty()) {
            if (Clock::now() >= arrivingArrives) {
                unit.received(arriving.data(), arriving.size());
                arriving.clear();
            } else {
                wake(arrivingArrives);
            }
        }
        if (!unit.holds.empty() && unit.holds.front().first == 0) {
            if (!holding) {
                holding = true;
                holdUntil = Clock::now() + std::chrono::milliseconds(unit.holds.front().second);
            }
            if (Clock::now() >= holdUntil) {
                unit.holds.erase(unit.holds.begin());
                holding = false;
                continue;
            }
            wake(holdUntil);
        }
        // The bytes before the next pause.
        const size_t sendable = unit.holds.empty() ? unit.output.size() : unit.holds.front().first;
        if (leaving.empty() && sendable > 0) {
            const size_t size = pacing ? std::min(slice, sendable) : sendable;
            leaving.assign(unit.output.begin(), unit.output.begin() + long(size));
            unit.sent(size);
            const Clock::time_point start = sliceStart(outputFree);
            leavingArrives = pacing ? start + lineTime(size) : Clock::now();
            outputFree = leavingArrives;
        }
        bool wantWrite = false;
        if (!leaving.empty()) {
            if (!pacing || Clock::now() >= leavingArrives)
                wantWrite = true;
            else
                wake(leavingArrives);
        }
        // Read only once the slice before has crossed: the pseudo-terminal
        // holds what the program wrote meanwhile, as the port's buffer would.
        const bool wantRead = arriving.empty();
        pollfd fds[2];
        fds[0] = {master, short((wantRead ? POLLIN : 0) | (wantWrite ? POLLOUT : 0)), 0};
        fds[1] = {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0};
        // A slice that has crossed goes out as soon as the pseudo-terminal
        // takes it; poll wakes for that, for the program's bytes, for a
        // command, or when a slice or a pause is due.
        timespec timeout = {0, 0};
        if (timed) {
            const auto left = std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::nanoseconds>(wakeAt - Clock::now()).count());
            timeout.tv_sec = time_t(left / 1000000000);
            timeout.tv_nsec = long(left % 1000000000);
        }
        if (ppoll(fds, 2, timed ? &timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (wantRead && (fds[0].revents & POLLIN)) {
            uint8_t buffer[4096];
            const ssize_t n = read(master, buffer, pacing ? slice : sizeof buffer);
            if (n > 0) {
                arriving.assign(buffer, buffer + n);
                const Clock::time_point start = sliceStart(inputFree);
                arrivingArrives = pacing ? start + lineTime(size_t(n)) : Clock::now();
                inputFree = arrivingArrives;
            }
        }
        if (wantWrite && (fds[0].revents & POLLOUT)) {
            const ssize_t n = write(master, leaving.data(), leaving.size());
            if (n > 0)
                leaving.erase(leaving.begin(), leaving.begin() + n);
        }
        if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buffer[1024];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                stdinOpen = false;
            } else {
                stdinLine.append(buffer, size_t(n));
                size_t end;
                while ((end = stdinLine.find('\n')) != std::string::npos) {
                    unit.command(stdinLine.substr(0, end));
                    stdinLine.erase(0, end + 1);
                }
            }
        }
    }
    if (slave >= 0)
        close(slave);
    close(master);
    return 0;
}
