/*
 * Converts a Replay to bytes and back, and reads and writes those bytes as files. EncodeReplay
 * lays the fields out through Writer, then PackReplayBody compresses them with zlib and puts a
 * header in front; UnpackReplayBody checks and removes that header, and DecodeReplay reads the
 * fields through Reader. The body carries no field names, so encoder and decoder must handle the
 * same fields in the same order and encoding. Lengths, counts and enum values are checked against
 * limits while reading, and a bad one ends in a ReplayError naming the source and, within the
 * body, the field.
 */
#include "replay/replay_file.hpp"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/data_folder.hpp"
#include "platform/input_driver.hpp"

namespace kickrally {
namespace {

constexpr char kMagic[8] = {'K', 'R', 'R', 'E', 'P', 'L', 'A', 'Y'};
// UnpackReplayBody refuses any other number, lower ones included, so a change to the header or
// body layout needs a new one; otherwise old files would be read with the wrong layout.
constexpr std::uint32_t kFormatVersion = 1;
// Eight bytes of magic, then four 32-bit numbers: format at 8, packed size at 12, body size at 16
// and checksum at 20, which makes 8 + 4 * 4 = 24. UnpackReplayBody reads them by these offsets, so
// the order written in PackReplayBody must match.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxProgressEntries = 4096;
// These three bounds name the last enumerator the decoder accepts. The encoder does not check
// against them, so a value added after one of them would be written and then refused on reading
// until the bound moves too.
constexpr int kLastCourt = static_cast<int>(Scenes::StadiumTennisSand);
constexpr int kLastSetUp = static_cast<int>(MatchSetUp::WindowWithDeveloperAids);
constexpr int kLastInputKind = static_cast<int>(ReplayInput::Kind::Focus);
// Frame times: a frame of no time is fine, one longer than this is not a frame.
constexpr double kMaxFrameTime = 10;
// Pointer positions and screen sides, in pixels.
constexpr float kMaxPixels = 1e6f;
constexpr float kMaxScreenSide = 16384;
// Every count a report holds.
constexpr std::uint64_t kMaxReportNumber = 100'000'000;

// Frame times are kept as counts of a unit, each a varint: the headless virtual frame or the
// window's microsecond. A time that is no whole count of the unit is kept as count 0 and its bits.
constexpr double kVirtualFrame = 1.0 / 60.0;
constexpr double kMicrosecond = 1e-6;

// The most units one frame may count: ten seconds of microseconds.
constexpr std::int64_t kMaxFrameCount = 10'000'000;

// Gives numbers near zero of either sign a small unsigned code, so that they stay short as
// varints: 0, -1, 1, -2 become 0, 1, 2, 3. Shifting right by 63 yields all ones for a negative
// value and zero otherwise, and the exclusive or then flips the bits of the negative ones.
std::uint64_t Zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The lowest bit holds the sign: 3 gives 1 combined with all ones, which is -2.
std::int64_t Unzigzag(std::uint64_t raw) {
    return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
}

// Writes the lowest byte first whatever the machine's own byte order: 0x01020304 becomes 04 03 02
// 01.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned char comes before widening; a plain char may be signed, and a byte
        // of 0x80 or more would then fill the higher bits with ones. No bounds are checked here,
        // so callers must know that four bytes are present.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

class Writer {
  public:
    std::string out;

    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Values below 128 take one byte and the largest 64-bit ones take ten.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            out.push_back(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        out.push_back(static_cast<char>(value));
    }
    void Signed(std::int64_t value) { Varint(Zigzag(value)); }
    void Bits64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    }
    void Double(double value) { Bits64(std::bit_cast<std::uint64_t>(value)); }
    void Float(float value) { PutU32(out, std::bit_cast<std::uint32_t>(value)); }
    void Text(const std::string& text) {
        Varint(text.size());
        out += text;
    }
};

// Reads the body, refusing anything out of bounds with the field's name.
class Reader {
  public:
    // Keeps a view of the bytes and a reference to the source name, so both must outlive the
    // reader.
    Reader(std::string_view bytes, const std::string& source) : bytes_(bytes), source_(source) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw ReplayError("replay " + source_ + ": " + field + ": " + reason);
    }
    std::size_t left() const { return bytes_.size() - at_; }
    void Need(std::size_t count, const std::string& field) const {
        // Compared with what is left instead of adding to the position, a sum that a huge count
        // could overflow. Since the reading methods ask here before moving on, the position cannot
        // pass the end and left() cannot wrap.
        if (count > left()) {
            Fail(field, "the file ends early");
        }
    }
    std::uint64_t Varint(const std::string& field) {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            Need(1, field);
            auto byte = static_cast<unsigned char>(bytes_[at_++]);
            // Nine bytes have supplied 63 bits, so the tenth has room for one. Anything above 1
            // carries too many bits or announces an eleventh byte, and leads to the failure below
            // the loop.
            if (shift == 63 && byte > 1) {
                break;
            }
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) {
                return value;
            }
        }
        Fail(field, "a number is longer than 64 bits");
    }
    std::uint64_t Bounded(const std::string& field, std::uint64_t max) {
        std::uint64_t value = Varint(field);
        if (value > max) {
            Fail(field, std::to_string(value) + " is above the limit of " + std::to_string(max));
        }
        return value;
    }
    std::int64_t Signed(const std::string& field) { return Unzigzag(Varint(field)); }
    std::uint64_t Bits64(const std::string& field) {
        Need(8, field);
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_++]))
                     << (8 * i);
        }
        return value;
    }
    std::uint8_t Byte(const std::string& field) {
        Need(1, field);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    double Double(const std::string& field) { return std::bit_cast<double>(Bits64(field)); }
    float Float(const std::string& field, float limit) {
        Need(4, field);
        float value = std::bit_cast<float>(GetU32(bytes_, at_));
        at_ += 4;
        // The finite check is needed for NaN, which would pass the limit because comparing it with
        // anything gives false.
        if (!std::isfinite(value) || std::fabs(value) > limit) {
            Fail(field, "the value " + std::to_string(value) + " is out of range");
        }
        return value;
    }
    std::string Text(const std::string& field, std::size_t max = kMaxText) {
        std::size_t size = Bounded(field, max);
        Need(size, field);
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    // A count of items at least `minBytes` each: more than the bytes left can hold is a lie.
    std::size_t Count(const std::string& field, std::size_t max, std::size_t minBytes) {
        std::size_t count = Bounded(field, max);
        // Callers size a vector from this count, so it is checked before memory is taken: with 10
        // bytes left and 3 bytes an item, at most 3 items are accepted. Dividing also avoids the
        // overflow that multiplying could cause. minBytes must not be 0.
        if (count > left() / minBytes) {
            Fail(field, "the count " + std::to_string(count) + " is more than the file holds");
        }
        return count;
    }

  private:
    std::string_view bytes_;
    const std::string& source_;
    std::size_t at_ = 0;
};

// Decides whether two floats follow an input in the file. Encoder and decoder both ask it, so
// changing the answer for a kind changes the format; a position set on a key or focus input is not
// stored.
bool Positional(ReplayInput::Kind kind) {
    using Kind = ReplayInput::Kind;
    return kind != Kind::KeyDown && kind != Kind::KeyUp && kind != Kind::Focus;
}

// The highest id an input of that kind may carry.
std::int64_t MaxId(ReplayInput::Kind kind) {
    using Kind = ReplayInput::Kind;
    switch (kind) {
        case Kind::MouseDown:
        case Kind::MouseUp:
            return platform::kMouseButtonCount - 1;
        case Kind::MouseMove:
        case Kind::MouseWheel:
            return 0;
        case Kind::KeyDown:
        case Kind::KeyUp:
            return platform::kKeyCount - 1;
        case Kind::Focus:
            return 1;
        default:
            return std::numeric_limits<int>::max();
    }
}

// Each frame's count of the unit is written as its difference from the frame before, plus one:
// frames of the display's rate differ by a few microseconds, a byte each. 0 stands for a time
// that is no whole count, whose bits follow.
void WriteFrameTimes(Writer& w, const std::vector<double>& times) {
    // The first frame picks the unit for the whole replay. Later frames that do not fit it are
    // still kept exactly, at the cost of nine bytes each.
    const bool virtualFrames = !times.empty() && times.front() == kVirtualFrame;
    const double unit = virtualFrames ? kVirtualFrame : kMicrosecond;
    w.Varint(virtualFrames ? 0 : 1);
    std::int64_t previous = 0;
    for (double time : times) {
        const double count = std::round(time / unit);
        // A count is used if multiplying it back gives the very same double, because
        // ReadFrameTimes restores the time by that multiplication. A time of 0 has count 0 and so
        // takes the other branch, as does NaN.
        if (count >= 1 && count <= kMaxFrameCount && count * unit == time) {
            const auto whole = static_cast<std::int64_t>(count);
            // Counts of 16667, 16669 and 16660 microseconds are written as 33335, 5 and 18. Steady
            // virtual frames give 3 once and then 1 for each repeat, which compresses well. The
            // added one keeps an unchanged count distinct from the 0 that announces raw bits.
            w.Varint(Zigzag(whole - previous) + 1);
            previous = whole;
        } else {
            w.Varint(0);
            w.Double(time);
        }
    }
}

std::vector<double> ReadFrameTimes(Reader& r, std::size_t frames) {
    const std::uint64_t unitCode = r.Bounded("frame time unit", 1);
    const double unit = unitCode == 0 ? kVirtualFrame : kMicrosecond;
    std::vector<double> times(frames);
    std::int64_t previous = 0;
    for (double& time : times) {
        // The largest code comes from a first frame of kMaxFrameCount units: its zigzag form is
        // twice that, plus one.
        const std::uint64_t code = r.Bounded("frame time", 2 * kMaxFrameCount + 1);
        if (code == 0) {
            // previous keeps the last whole count, just as in the writer, so the next difference
            // still starts from the same number.
            time = r.Double("frame time");
        } else {
            previous += Unzigzag(code - 1);
            time = static_cast<double>(previous) * unit;
        }
        // Written as a negated range so that NaN, which raw bits can hold, is refused together
        // with negative and overlong times.
        if (!(time >= 0 && time <= kMaxFrameTime)) {
            r.Fail("frame time", "a frame of " + std::to_string(time) + " seconds");
        }
    }
    return times;
}

void WriteReport(Writer& w, const MatchReport& report) {
    w.Text(report.opponent);
    // The order must match ReadReport's calls, with the winner third as 0 or 1. A negative number
    // would turn into a huge one here and be refused on reading.
    for (int value :
         {report.playerScore, report.enemyScore, report.playerWon ? 1 : 0, report.rallies,
          report.playerKicks, report.enemyKicks, report.longestRally, report.frames}) {
        w.Varint(static_cast<std::uint64_t>(value));
    }
}

MatchReport ReadReport(Reader& r) {
    MatchReport report;
    report.opponent = r.Text("report opponent");
    auto number = [&](const char* field) {
        return static_cast<int>(r.Bounded(std::string("report ") + field, kMaxReportNumber));
    };
    report.playerScore = number("playerScore");
    report.enemyScore = number("enemyScore");
    report.playerWon = r.Bounded("report winner", 1) == 1;
    report.rallies = number("rallies");
    report.playerKicks = number("playerKicks");
    report.enemyKicks = number("enemyKicks");
    report.longestRally = number("longestRally");
    report.frames = number("frames");
    return report;
}

void WriteProgress(Writer& w, const std::vector<platform::SettingsStore::Entry>& entries) {
    w.Varint(entries.size());
    for (const auto& entry : entries) {
        w.Text(entry.key);
        // The variant's index serves as the type code. ReadProgress expects 0 for a whole number,
        // 1 for a real one and 2 for text, so reordering the alternatives would change the meaning
        // of existing files.
        w.Varint(entry.value.index());
        if (const long long* number = std::get_if<long long>(&entry.value)) {
            w.Signed(*number);
        } else if (const double* real = std::get_if<double>(&entry.value)) {
            w.Double(*real);
        } else {
            w.Text(std::get<std::string>(entry.value));
        }
    }
}

std::vector<platform::SettingsStore::Entry> ReadProgress(Reader& r) {
    std::vector<platform::SettingsStore::Entry> entries(
        r.Count("progress entries", kMaxProgressEntries, 3));
    for (auto& entry : entries) {
        entry.key = r.Text("progress key");
        switch (r.Bounded("progress value type", 2)) {
            case 0:
                entry.value = static_cast<long long>(r.Signed("progress value"));
                break;
            case 1:
                entry.value = r.Double("progress value");
                break;
            default:
                entry.value = r.Text("progress value");
        }
    }
    return entries;
}

}  // namespace

std::string PackReplayBody(std::string_view body) {
    // compressBound gives the worst case to reserve. compress2 then replaces packedSize with the
    // size really used, and the string is cut to it before it is measured for the header.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("a replay could not be packed");
    }
    packed.resize(packedSize);
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(packed.size()));
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the packed bytes, so damage is found before any unpacking is tried.
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(packed.data()), packed.size())));
    return out + packed;
}

std::string UnpackReplayBody(std::string_view bytes, const std::string& source) {
    auto fail = [&](const std::string& reason) -> std::string {
        throw ReplayError("replay " + source + ": " + reason);
    };
    // The size is tested first, so the comparison has all eight bytes to read. A short file that
    // agrees with the magic as far as it goes is reported as cut off; an empty one, or one that
    // begins differently, as no replay.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return fail(
            bytes.size() < kHeaderBytes && bytes.size() > 0 &&
                    std::memcmp(bytes.data(), kMagic, std::min(bytes.size(), sizeof kMagic)) == 0
                ? "the file ends inside its header"
                : "not a replay file");
    }
    if (bytes.size() > kMaxReplayFileBytes) {
        return fail("the file is larger than a replay can be");
    }
    const std::uint32_t format = GetU32(bytes, 8);
    if (format != kFormatVersion) {
        return fail("made in replay format " + std::to_string(format) + ", this game reads " +
                    std::to_string(kFormatVersion));
    }
    const std::uint32_t packedSize = GetU32(bytes, 12);
    const std::uint32_t bodySize = GetU32(bytes, 16);
    // The subtraction cannot wrap, because files shorter than the header were turned away above.
    // The packed size must match exactly, so both missing and extra bytes are refused.
    if (packedSize != bytes.size() - kHeaderBytes) {
        return fail(packedSize > bytes.size() - kHeaderBytes ? "the file is truncated"
                                                             : "the file has bytes past its end");
    }
    // The claimed size is limited before the body is allocated from it.
    if (bodySize > kMaxReplayBodyBytes) {
        return fail("the body would unpack to " + std::to_string(bodySize) + " bytes");
    }
    const std::string_view packed = bytes.substr(kHeaderBytes);
    if (crc32(0, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) !=
        GetU32(bytes, 20)) {
        return fail("the file is corrupt (its checksum does not match)");
    }
    std::string body(bodySize, '\0');
    uLongf unpackedSize = bodySize;
    // unpackedSize goes in as the room available and comes back as the bytes produced, so a body
    // shorter than the header claims is refused as well.
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &unpackedSize,
                   reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
        unpackedSize != bodySize) {
        return fail("the file is corrupt (its body does not unpack)");
    }
    return body;
}

std::string EncodeReplay(const Replay& replay) {
    Writer w;
    w.Text(replay.version);
    w.Bits64(replay.dataHash);
    w.Bits64(replay.seed);
    w.Signed(replay.recordedAt);
    w.Text(replay.opponent);
    w.Varint(static_cast<std::uint64_t>(replay.court));
    w.Varint(static_cast<std::uint64_t>(replay.setUp));
    w.Float(replay.screenSize.x);
    w.Float(replay.screenSize.y);
    WriteProgress(w, replay.progress);
    w.Varint(replay.frameTimes.size());
    WriteFrameTimes(w, replay.frameTimes);
    // Written without a count of their own: the frame count above covers both lists, so
    // stateChecks must have as many entries as frameTimes or the fields after it would be read
    // from the wrong place.
    w.out.append(replay.stateChecks.begin(), replay.stateChecks.end());
    w.Varint(replay.inputs.size());
    std::uint32_t frame = 0;
    for (const ReplayInput& input : replay.inputs) {
        // Inputs must be in frame order, since the gap to the previous one is stored: frames 5, 5
        // and 9 become 5, 0 and 4. A frame lower than the one before would wrap to a huge gap.
        w.Varint(input.frame - frame);
        frame = input.frame;
        w.Varint(static_cast<std::uint64_t>(input.kind));
        w.Signed(input.id);
        if (Positional(input.kind)) {
            w.Float(input.position.x);
            w.Float(input.position.y);
        }
    }
    w.Varint(replay.ladder ? 1 : 0);
    w.Varint(replay.matchStart);
    WriteReport(w, replay.report);
    return PackReplayBody(w.out);
}

Replay DecodeReplay(std::string_view bytes, const std::string& source) {
    // Held in a local because the reader keeps only a view of it.
    const std::string body = UnpackReplayBody(bytes, source);
    Reader r(body, source);
    Replay replay;
    replay.version = r.Text("version", 64);
    replay.dataHash = r.Bits64("designer data fingerprint");
    replay.seed = r.Bits64("seed");
    replay.recordedAt = r.Signed("date");
    replay.opponent = r.Text("opponent", 256);
    replay.court = static_cast<Scenes>(r.Bounded("court", kLastCourt));
    replay.setUp = static_cast<MatchSetUp>(r.Bounded("set-up", kLastSetUp));
    replay.screenSize.x = r.Float("screen width", kMaxScreenSide);
    replay.screenSize.y = r.Float("screen height", kMaxScreenSide);
    if (replay.screenSize.x < 1 || replay.screenSize.y < 1) {
        r.Fail("screen size", "a screen of no size");
    }
    replay.progress = ReadProgress(r);
    // Each frame holds at least its time and its state check.
    const std::size_t frames = r.Count("frames", kMaxReplayFrames, 2);
    replay.frameTimes = ReadFrameTimes(r, frames);
    r.Need(frames, "state checks");
    replay.stateChecks.resize(frames);
    for (std::uint8_t& check : replay.stateChecks) {
        check = r.Byte("state checks");
    }
    const std::size_t inputs = r.Count("inputs", 16 * kMaxReplayFrames, 3);
    replay.inputs.resize(inputs);
    // Summed in 64 bits and checked after each gap, so the total cannot wrap round to a valid
    // frame before it is compared.
    std::uint64_t frame = 0;
    for (ReplayInput& input : replay.inputs) {
        frame += r.Bounded("input frame", kMaxReplayFrames);
        if (frame >= frames) {
            r.Fail("input frame", "an input at frame " + std::to_string(frame) +
                                      " of a replay of " + std::to_string(frames) + " frames");
        }
        input.frame = static_cast<std::uint32_t>(frame);
        input.kind = static_cast<ReplayInput::Kind>(r.Bounded("input kind", kLastInputKind));
        const std::int64_t id = r.Signed("input id");
        if (id < std::numeric_limits<int>::min() || id > MaxId(input.kind)) {
            r.Fail("input id", std::to_string(id) + " is no " +
                                   (input.kind == ReplayInput::Kind::KeyDown ? "key" : "input"));
        }
        input.id = static_cast<int>(id);
        if (Positional(input.kind)) {
            input.position.x = r.Float("input position", kMaxPixels);
            input.position.y = r.Float("input position", kMaxPixels);
        }
    }
    replay.ladder = r.Bounded("ladder", 1) == 1;
    replay.matchStart = static_cast<std::uint32_t>(r.Bounded("match start", frames));
    replay.report = ReadReport(r);
    // Bytes left over mean that the body does not have the layout read above, even if every field
    // passed its own check.
    if (r.left() != 0) {
        r.Fail("end", std::to_string(r.left()) + " bytes past the report");
    }
    return replay;
}

void WriteReplayFile(const std::filesystem::path& file, const Replay& replay,
                     platform::Durability durability) {
    platform::WriteWholeFile(file, EncodeReplay(replay), durability);
}

Replay ReadReplayFile(const std::filesystem::path& file) {
    const std::string source = "'" + file.string() + "'";
    std::error_code error;
    // Directories and other special files get the same message as a missing one. The overloads
    // taking an error code are used so that failures surface as ReplayError and not as filesystem
    // exceptions.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw ReplayError("replay " + source + ": no such file");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Tested before the buffer is allocated from the size.
    if (error || size > kMaxReplayFileBytes) {
        throw ReplayError("replay " + source + ": " +
                          (error ? "cannot be read (" + error.message() + ")"
                                 : "the file is larger than a replay can be"));
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fails when fewer bytes arrive than the size promised, for instance if the file shrank in
    // between. An empty file passes and is refused by DecodeReplay.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw ReplayError("replay " + source + ": cannot be read");
    }
    return DecodeReplay(bytes, source);
}

}  // namespace kickrally
