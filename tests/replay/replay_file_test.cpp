// The replay file: what is written reads back the same, a file is written whole or not at all,
// and a truncated, corrupt, huge or hostile file is refused with a ReplayError that says why,
// never a crash, a hang or a huge allocation.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "autoplay/match_recorder.hpp"
#include "replay/replay_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {
namespace {

namespace fs = std::filesystem;
using Kind = ReplayInput::Kind;

// A small replay with one of everything: each input kind, each type of stored value, frames of
// the virtual clock, of the window's microseconds and one of neither.
Replay SmallReplay() {
    Replay replay;
    replay.version = "0.1.0";
    replay.dataHash = 0x0123456789abcdefull;
    // The largest 64-bit value, so a seed narrowed to fewer bits on its way through the file would
    // read back different.
    replay.seed = std::numeric_limits<std::uint64_t>::max();
    replay.recordedAt = 1'798'761'600;
    replay.opponent = "Pip Marlow";
    replay.court = Scenes::StadiumTennis;
    replay.setUp = MatchSetUp::Window;
    replay.ladder = true;
    replay.matchStart = 2;
    replay.screenSize = {432, 768};
    replay.progress = {{"coins", 120LL}, {"sensibilityX", 1.75}, {"looks", std::string("cap")}};
    // Five frames, numbered 0 to 4. The state checks below have one entry for each, and the
    // inputs, matchStart and report.frames are set to suit. 0.0123456789 s is 12345.6789
    // microseconds, not a whole count, so it comes back equal only if the double itself is kept.
    replay.frameTimes = {1.0 / 60.0, 1.0 / 60.0, 16667 * 1e-6, 0.0123456789, 0};
    replay.stateChecks = {0, 0x7f, 0x80, 0xff, 3};
    // Each entry is frame, kind, id, position. Frame numbers never go down, and several inputs may
    // share a frame, as three do in frame 3. The id of -3 checks that a negative one survives.
    replay.inputs = {{0, Kind::TouchDown, 7, {540.5f, 384}},
                     {1, Kind::TouchMove, 7, {541, 400}},
                     {1, Kind::TouchUp, 7, {541, 420}},
                     {2, Kind::TouchCancel, -3, {1, 2}},
                     {2, Kind::MouseDown, 2, {10, 20}},
                     {3, Kind::MouseMove, 0, {11, 21}},
                     {3, Kind::MouseUp, 2, {12, 22}},
                     {3, Kind::MouseWheel, 0, {0, -1}},
                     {4, Kind::KeyDown, 40, {}},
                     {4, Kind::KeyUp, 40, {}},
                     {4, Kind::Focus, 0, {}}};
    replay.report.opponent = "Pip Marlow";
    // These numbers stay below 128 so that each takes one byte in the file; BodyUpToFrames counts
    // on that when it measures the report back from the end.
    replay.report.playerScore = 3;
    replay.report.enemyScore = 1;
    replay.report.playerWon = true;
    replay.report.rallies = 4;
    replay.report.playerKicks = 22;
    replay.report.enemyKicks = 20;
    replay.report.longestRally = 18;
    replay.report.frames = 5;
    return replay;
}

// Writes a number seven bits at a time, lowest first, with the high bit set on each byte but the
// last. 300 becomes 0xac 0x02; 0 skips the loop and is one zero byte; the largest 64-bit value
// takes ten bytes.
std::string Varint(std::uint64_t value) {
    std::string out;
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
    return out;
}

// The body of the small replay up to its frame count, which each case goes on from.
std::string BodyUpToFrames() {
    Replay replay = SmallReplay();
    replay.progress.clear();
    // Frames, checks or inputs left in would put their own bytes in the tail, and the fixed length
    // taken off below would then cut in the wrong place.
    replay.frameTimes.clear();
    replay.stateChecks.clear();
    replay.inputs.clear();
    const std::string body = UnpackReplayBody(EncodeReplay(replay), "test");
    // Cut where the frame count (0), the frame-time unit, the input count (0), the ladder's
    // two numbers and the report begin: the report is its opponent's name and eight numbers.
    const std::size_t report = 2 + 1 + replay.report.opponent.size() + 8;
    // `report` is 2 + 1 + 10 + 8 = 21, "Pip Marlow" being ten characters, and with the two counts
    // and the unit 24 bytes come off the end. A tail number of 128 or more would take two bytes
    // and shift the cut.
    return body.substr(0, body.size() - report - 3);
}

TEST(ReplayFile, ReadsBackEveryFieldAsWritten) {
    const Replay written = SmallReplay();
    const Replay read = DecodeReplay(EncodeReplay(written), "test");
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.dataHash, written.dataHash);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.recordedAt, written.recordedAt);
    EXPECT_EQ(read.opponent, written.opponent);
    EXPECT_EQ(read.court, written.court);
    EXPECT_EQ(read.setUp, written.setUp);
    EXPECT_EQ(read.ladder, written.ladder);
    EXPECT_EQ(read.matchStart, written.matchStart);
    EXPECT_EQ(read.screenSize, written.screenSize);
    // Stops the test on a different count, since the loop indexes both lists by the size of one.
    ASSERT_EQ(read.progress.size(), written.progress.size());
    for (std::size_t i = 0; i < read.progress.size(); ++i) {
        EXPECT_EQ(read.progress[i].key, written.progress[i].key);
        EXPECT_EQ(read.progress[i].value, written.progress[i].value);
    }
    EXPECT_EQ(read.frameTimes, written.frameTimes) << "every frame's time exactly, to the bit";
    EXPECT_EQ(read.stateChecks, written.stateChecks);
    EXPECT_EQ(read.inputs, written.inputs);
    EXPECT_EQ(ToJson(read.report), ToJson(written.report));
    EXPECT_EQ(read.report.frames, written.report.frames);
}

TEST(ReplayFile, AMinuteOfVirtualFramesPacksSmall) {
    Replay replay = SmallReplay();
    replay.inputs.clear();
    // Sixty seconds of sixty frames. At a byte for each time and another for each state check that
    // is 7200 bytes, so staying under 300 also needs the packing to squeeze long runs of equal
    // bytes.
    replay.frameTimes.assign(3600, 1.0 / 60.0);
    replay.stateChecks.assign(3600, 0x5a);
    EXPECT_LT(EncodeReplay(replay).size(), 300u) << "a frame of the virtual clock is one byte";
}

// One way a file can be bad. `bytes` is a function so that the file is built inside the running
// test, not while the table is initialised before main; `says` is a piece of the message the
// refusal must contain.
struct BadFile {
    const char* name;
    std::function<std::string()> bytes;
    const char* says;
};

std::string Encoded() {
    return EncodeReplay(SmallReplay());
}

// Overwrites four bytes at `at`, lowest byte first: 9 becomes 09 00 00 00. The cases use offset 8
// for the format number and 16 for the unpacked size. Nothing checks that the bytes reach at + 4.
std::string WithHeaderWord(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return bytes;
}

// The cases go from the outside in. Those that edit the stored file test the header, length and
// checksum; those that go through PackReplayBody get a matching header and checksum, so that the
// fault is met by the code that reads the body.
const BadFile kBadFiles[] = {
    {"Empty", [] { return std::string(); }, "not a replay file"},
    {"SomeOtherFile", [] { return std::string("PNG\r\n\x1a\nand more bytes of a picture"); },
     "not a replay file"},
    {"CutInsideTheHeader", [] { return Encoded().substr(0, 12); }, "ends inside its header"},
    {"CutInsideTheBody", [] { return Encoded().substr(0, Encoded().size() - 5); }, "truncated"},
    {"BytesPastTheEnd", [] { return Encoded() + "junk"; }, "past its end"},
    {"AByteFlippedInTheBody",
     [] {
         std::string bytes = Encoded();
         bytes[bytes.size() / 2] ^= 0x10;
         return bytes;
     },
     "checksum"},
    {"AnotherFormat", [] { return WithHeaderWord(Encoded(), 8, 9); }, "replay format 9"},
    {"ABodyOfGigabytes", [] { return WithHeaderWord(Encoded(), 16, 0xfffffff0u); }, "would unpack"},
    {"ABodyThatUnpacksShorterThanSaid", [] { return WithHeaderWord(Encoded(), 16, 1000); },
     "does not unpack"},
    {"MoreFramesThanTheFileHolds",
     [] { return PackReplayBody(BodyUpToFrames() + Varint(900'000)); }, "more than the file holds"},
    {"FramesAboveTheLimit",
     [] { return PackReplayBody(BodyUpToFrames() + Varint(kMaxReplayFrames + 1)); },
     "above the limit"},
    {"ANumberLongerThan64Bits",
     [] { return PackReplayBody(BodyUpToFrames() + std::string(11, '\xff')); },
     "longer than 64 bits"},
    {"AFrameOfAnHour",
     [] {
         // One frame, time unit 1, then a time code of 0, after which the time follows as a raw
         // eight-byte double. The final "\x01" is the frame's state check, so the body does not
         // run out before the time is judged.
         std::string body = BodyUpToFrames() + Varint(1) + Varint(1) + Varint(0);
         const double hour = 3600;
         body.append(reinterpret_cast<const char*>(&hour), sizeof hour);
         return PackReplayBody(body + "\x01");
     },
     "frame time"},
    {"AnInputPastTheLastFrame",
     [] {
         // In order: one frame, unit 0, its time, its state check; then one input, at frame 3, of
         // kind 8, with id 2. The single frame is number 0, so frame 3 does not exist.
         return PackReplayBody(BodyUpToFrames() + Varint(1) + Varint(0) + Varint(1) + "\x01" +
                               Varint(1) + Varint(3) + Varint(8) + Varint(2));
     },
     "input frame"},
    {"AKeyTheGameDoesNotHave",
     [] {
         // The same body with the input moved to frame 0, so that the id is what fails. Ids are
         // written doubled here: 5000 goes in as 10000.
         return PackReplayBody(BodyUpToFrames() + Varint(1) + Varint(0) + Varint(1) + "\x01" +
                               Varint(1) + Varint(0) + Varint(8) + Varint(2 * 5000));
     },
     "input id"},
    {"AnInputOfNoKnownKind",
     [] {
         // "pad" leaves bytes after the kind, so the refusal is for 77 and not for a body that
         // ends early.
         return PackReplayBody(BodyUpToFrames() + Varint(1) + Varint(0) + Varint(1) + "\x01" +
                               Varint(1) + Varint(0) + Varint(77) + "pad");
     },
     "input kind"},
    {"APointerAtNotANumber",
     [] {
         // Comparisons with NaN are false, so a test of the form "below the least or above the
         // most" would let it through. The input is otherwise sound: frame 0, kind 0, id 7 written
         // as 14.
         const float nan = std::numeric_limits<float>::quiet_NaN();
         std::string body = BodyUpToFrames() + Varint(1) + Varint(0) + Varint(1) + "\x01" +
                            Varint(1) + Varint(0) + Varint(0) + Varint(14);
         body.append(reinterpret_cast<const char*>(&nan), sizeof nan);
         body.append(reinterpret_cast<const char*>(&nan), sizeof nan);
         return PackReplayBody(body);
     },
     "input position"},
    {"AMatchThatStartsAfterTheLastFrame",
     [] {
         // One frame and no inputs, then the ladder flag and a match start of 2, past the only
         // frame. The word "report" just fills the space where the report would be.
         return PackReplayBody(BodyUpToFrames() + Varint(1) + Varint(0) + Varint(1) + "\x01" +
                               Varint(0) + Varint(1) + Varint(2) + "report");
     },
     "match start"},
    {"BytesPastTheReport", [] { return PackReplayBody(UnpackReplayBody(Encoded(), "test") + "x"); },
     "past the report"},
    {"ABodyCutShort",
     [] {
         // The cut comes before the repacking, so length and checksum agree with the shorter body
         // and the missing end shows up only while the report is read.
         std::string body = UnpackReplayBody(Encoded(), "test");
         return PackReplayBody(body.substr(0, body.size() - 3));
     },
     "ends early"},
};

class BadReplayFile : public ::testing::TestWithParam<BadFile> {};

// The message must hold both the name given to DecodeReplay and the case's own words. FAIL returns
// from the test without throwing, and an exception of another type escapes the catch and fails the
// case too.
TEST_P(BadReplayFile, IsRefusedSayingWhy) {
    try {
        DecodeReplay(GetParam().bytes(), "'bad.replay'");
        FAIL() << "the file was read";
    } catch (const ReplayError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'bad.replay'"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

// The names become part of the test names, so googletest needs them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadReplayFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return info.param.name; });

// Random damage, the same every run: to the file as stored (which the checksum mostly catches)
// and to the body repacked with a good checksum (which only the reader's bounds can catch).
TEST(ReplayFile, DamagedFilesAreReadOrRefusedButNeverCrash) {
    std::mt19937 random(2026);
    const std::string file = Encoded();
    const std::string body = UnpackReplayBody(file, "test");
    // Takes its bytes by value, so each round starts from the undamaged file or body. One to four
    // edits are made; two may cancel out, and an overwrite may happen to write the byte already
    // there.
    auto damage = [&](std::string bytes) {
        const int edits = 1 + static_cast<int>(random() % 4);
        // A cut at 0 leaves nothing, and `random() % bytes.size()` would then divide by zero,
        // hence the check before each edit.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 5) {
                case 0:
                    bytes[at] = static_cast<char>(random());
                    break;
                case 1:
                    bytes[at] ^= static_cast<char>(1 << (random() % 8));
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                case 3:
                    bytes.insert(at, 1 + random() % 8, static_cast<char>(random()));
                    break;
                default:
                    // Sets the continuation bit, so a number that ends here runs on into the bytes
                    // after it.
                    bytes[at] = '\xff';
            }
        }
        return bytes;
    };
    int refused = 0, read = 0;
    for (int i = 0; i < 4000; ++i) {
        // Odd rounds damage the stored file and even rounds the body, 2000 of each.
        const std::string damaged = i % 2 ? damage(file) : PackReplayBody(damage(body));
        try {
            // Only ReplayError counts as a refusal: a std::bad_alloc or std::length_error from an
            // oversized count would escape and fail the test.
            DecodeReplay(damaged, "fuzz");
            ++read;
        } catch (const ReplayError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0) << "some damage leaves a sound file (a changed position, say)";
}

TEST(ReplayFile, IsWrittenWholeOrNotAtAll) {
    test_support::TempFolder folder("kickrally-replay");
    const fs::path file = folder.Path() / "match.replay";
    WriteReplayFile(file, SmallReplay());
    EXPECT_EQ(ReadReplayFile(file).opponent, "Pip Marlow");

    // A write that cannot finish (the name is taken by a folder) leaves what was there and no
    // half-written file beside it.
    const fs::path taken = folder.Path() / "taken.replay";
    // The folder has something in it, so a writer that first removed whatever held the name with a
    // plain remove would fail as well.
    fs::create_directories(taken / "inside");
    EXPECT_THROW(WriteReplayFile(taken, SmallReplay()), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) {
        // The iterator does not go into subfolders, so "inside" is not counted: match.replay and
        // taken.replay make two.
        ++files;
    }
    EXPECT_EQ(files, 2) << "the replay and the folder, no temporary file";
}

TEST(ReplayFile, AHugeOrMissingFileIsRefusedBeforeItIsRead) {
    test_support::TempFolder folder("kickrally-replay");
    const fs::path huge = folder.Path() / "huge.replay";
    // The temporary stream closes at the end of the statement, before the file is resized.
    std::ofstream(huge) << "KRREPLAY";
    // The ull suffix matters: 3 << 30 does not fit in a 32-bit int.
    fs::resize_file(huge, 3ull << 30);  // sparse: three gigabytes that take no disk
    EXPECT_THROW(
        {
            try {
                ReadReplayFile(huge);
            } catch (const ReplayError& error) {
                EXPECT_NE(std::string(error.what()).find("larger than a replay"),
                          std::string::npos);
                // Rethrown so that EXPECT_THROW still sees the exception and checks its type, once
                // the message has been checked here.
                throw;
            }
        },
        ReplayError);
    EXPECT_THROW(ReadReplayFile(folder.Path() / "none.replay"), ReplayError);
}

}  // namespace
}  // namespace kickrally
