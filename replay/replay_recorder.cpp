/*
 * Gathers what a replay needs while a match runs, and plays its inputs back. The recorder hooks
 * into the engine as a system and as the input tap: BeginFrame stores the frame's time, Render
 * stores a check of the state after it, and each input event is noted with the index of the frame
 * it will enter. Finish cuts these lists to whole frames and returns a copy. The same FNV-1a
 * hashing serves the state checks and the fingerprint of the designer data, and PlayInputs turns
 * the noted events back into driver calls.
 */
#include "replay/replay_recorder.hpp"

#include <algorithm>
#include <bit>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/input.hpp"

namespace kickrally {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// The cast to unsigned char matters where char is signed: byte 0xE9 would otherwise widen to
// 0xFFFFFFFFFFFFFFE9 and flip the upper bits of the hash as well.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
}

// Takes the bytes lowest first by shifting, so the result does not depend on the machine's byte
// order.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash = (hash ^ ((value >> (8 * i)) & 0xff)) * kFnvPrime;
    }
}

// A float's four bytes and the four zero bytes that widen them to the eight the check has always
// mixed: a zero byte's step is a multiplication by the prime alone, so the four are one.
constexpr std::uint64_t kFnvPrimeToTheFourth = kFnvPrime * kFnvPrime * kFnvPrime * kFnvPrime;

// Gives the same hash as mixing the float's bits as a 64-bit value, because unsigned
// multiplication wraps and may be regrouped. It works on bits, not values, so 0.0 and -0.0 hash
// differently.
void MixWidened(std::uint64_t& hash, float f) {
    const std::uint32_t value = std::bit_cast<std::uint32_t>(f);
    hash = (hash ^ (value & 0xff)) * kFnvPrime;
    hash = (hash ^ ((value >> 8) & 0xff)) * kFnvPrime;
    hash = (hash ^ ((value >> 16) & 0xff)) * kFnvPrime;
    hash = (hash ^ (value >> 24)) * kFnvPrime;
    hash *= kFnvPrimeToTheFourth;
}

void Mix(std::uint64_t& hash, Vec3 v) {
    MixWidened(hash, v.x);
    MixWidened(hash, v.y);
    MixWidened(hash, v.z);
}

}  // namespace

// The lock is held during the reading too, so a second caller waits for the stored result instead
// of reading the files again. Files changed after the first call for a folder do not alter its
// result while the program runs.
std::uint64_t DesignerDataHash(const std::filesystem::path& folder) {
    static std::mutex guard;
    static std::map<std::filesystem::path, std::uint64_t> known;
    std::lock_guard lock(guard);
    if (auto found = known.find(folder); found != known.end()) {
        return found->second;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no set order and the hash depends on order, so the files are sorted
    // first.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const auto& file : files) {
        // The path is taken relative to the folder and with forward slashes, so that moving the
        // folder does not change the hash.
        Mix(hash, std::filesystem::relative(file, folder, error).generic_string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        Mix(hash, contents.str());
    }
    known[folder] = hash;
    return hash;
}

std::uint8_t StateCheck(platform::Engine& engine) {
    std::array<platform::NamedObject, 3> watched{platform::NamedObject("Ball"),
                                                 platform::NamedObject("Player"),
                                                 platform::NamedObject("Enemy")};
    return StateCheck(engine, watched);
}

// An object that is not found adds nothing to the hash. The order of the watched names counts, so
// recording and replay must use the same one.
std::uint8_t StateCheck(platform::Engine& engine, std::array<platform::NamedObject, 3>& watched) {
    std::uint64_t hash = kFnvOffset;
    for (platform::NamedObject& named : watched) {
        if (platform::SceneObject* object = named.Get(engine)) {
            Mix(hash, object->position());
        }
    }
    platform::Clock& clock = engine.clock();
    Mix(hash, std::bit_cast<std::uint64_t>(clock.timeAsDouble()));
    MixWidened(hash, clock.timeScale());
    // Folds the eight bytes into one by XOR: 0x0102030405060708 gives 0x08. Equal bytes do not
    // prove equal states, since many hashes share a byte, but different bytes prove a difference.
    return static_cast<std::uint8_t>(hash ^ (hash >> 8) ^ (hash >> 16) ^ (hash >> 24) ^
                                     (hash >> 32) ^ (hash >> 40) ^ (hash >> 48) ^ (hash >> 56));
}

Replay BeginReplay(platform::Engine& engine, const GameAssets& assets, std::uint64_t seed,
                   const std::string& opponent, Scenes court, MatchSetUp setUp) {
    Replay replay;
    replay.version = KICKRALLY_VERSION;
    replay.dataHash = DesignerDataHash(assets.folder);
    replay.seed = seed;
    replay.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    replay.opponent = opponent;
    replay.court = court;
    replay.setUp = setUp;
    // Provisional: the recorder's first BeginFrame replaces it.
    replay.screenSize = engine.screenSize();
    replay.progress = engine.settings().Entries();
    return replay;
}

// The engine keeps this object's address in two places, so the engine must outlive the recorder.
ReplayRecorder::ReplayRecorder(platform::Engine& engine, Replay replay)
    : engine_(engine), replay_(std::move(replay)) {
    engine_.AddSystem(*this);
    engine_.input().SetTap(this);
}

ReplayRecorder::~ReplayRecorder() {
    engine_.input().SetTap(nullptr);
    engine_.RemoveSystem(*this);
}

// Works on a copy, so recording can go on afterwards. With 101 frames begun and 100 checked, 100
// times remain and inputs noted for frame 100 or later are dropped.
Replay ReplayRecorder::Finish(const MatchReport& report) const {
    Replay replay = replay_;
    // A frame begun but not ended has no state check: it is not part of the replay.
    replay.frameTimes.resize(replay.stateChecks.size());
    std::erase_if(replay.inputs, [&](const ReplayInput& input) {
        return input.frame >= replay.frameTimes.size();
    });
    replay.report = report;
    replay.report.frames = static_cast<int>(replay.frameTimes.size() - replay.matchStart);
    return replay;
}

void ReplayRecorder::BeginFrame() {
    // The window takes its size as it opens, after the match was set up: the first frame has it.
    if (replay_.frameTimes.empty()) {
        replay_.screenSize = engine_.screenSize();
    }
    replay_.frameTimes.push_back(engine_.clock().realDeltaTime());
}

// ReplayMatch::Step counts on one check being added per frame.
void ReplayRecorder::Render() {
    replay_.stateChecks.push_back(StateCheck(engine_, watched_));
}

// Frames count from 0, so after ten frames have begun, an input is noted for frame 10. Events are
// appended as they come, which leaves the list in frame order, as PlayInputs needs.
void ReplayRecorder::Note(ReplayInput::Kind kind, int id, Vec2 position) {
    // Input arriving now enters the game at the start of the next frame.
    replay_.inputs.push_back(
        {static_cast<std::uint32_t>(replay_.frameTimes.size()), kind, id, position});
}

using Kind = ReplayInput::Kind;

void ReplayRecorder::TouchDown(int id, Vec2 position) {
    Note(Kind::TouchDown, id, position);
}
void ReplayRecorder::TouchMove(int id, Vec2 position) {
    Note(Kind::TouchMove, id, position);
}
void ReplayRecorder::TouchUp(int id, Vec2 position) {
    Note(Kind::TouchUp, id, position);
}
void ReplayRecorder::TouchCancel(int id, Vec2 position) {
    Note(Kind::TouchCancel, id, position);
}
void ReplayRecorder::MouseDown(int button, Vec2 position) {
    Note(Kind::MouseDown, button, position);
}
void ReplayRecorder::MouseMove(Vec2 position) {
    Note(Kind::MouseMove, 0, position);
}
void ReplayRecorder::MouseUp(int button, Vec2 position) {
    Note(Kind::MouseUp, button, position);
}
// The position field carries the wheel's notches here, not a place on the screen.
void ReplayRecorder::MouseWheel(Vec2 notches) {
    Note(Kind::MouseWheel, 0, notches);
}
// Keys are stored by their enum number, so renumbering platform::Key would change what existing
// replays press.
void ReplayRecorder::KeyDown(platform::Key key) {
    Note(Kind::KeyDown, static_cast<int>(key));
}
void ReplayRecorder::KeyUp(platform::Key key) {
    Note(Kind::KeyUp, static_cast<int>(key));
}
void ReplayRecorder::FocusChanged(bool focused) {
    Note(Kind::Focus, focused ? 1 : 0);
}

// The caller keeps `next` between calls, so each input is played once and in order. A recording
// made at 1080x1920 and played at 540x960 has scale 0.5: a touch at (300, 800) lands at (150,
// 400).
void PlayInputs(const Replay& replay, std::size_t& next, std::uint32_t frame,
                platform::InputDriver& driver, Vec2 screen) {
    // The same screen plays the recorded pixels exactly; another one scales them.
    const Vec2 scale = screen == replay.screenSize
                           ? Vec2{1, 1}
                           : Vec2{screen.x / replay.screenSize.x, screen.y / replay.screenSize.y};
    // Inputs of earlier frames that are still waiting are played too, so none can block the ones
    // behind it.
    for (; next < replay.inputs.size() && replay.inputs[next].frame <= frame; ++next) {
        const ReplayInput& input = replay.inputs[next];
        const Vec2 at{input.position.x * scale.x, input.position.y * scale.y};
        switch (input.kind) {
            case Kind::TouchDown:
                driver.TouchDown(input.id, at);
                break;
            case Kind::TouchMove:
                driver.TouchMove(input.id, at);
                break;
            case Kind::TouchUp:
                driver.TouchUp(input.id, at);
                break;
            case Kind::TouchCancel:
                driver.TouchCancel(input.id, at);
                break;
            case Kind::MouseDown:
                driver.MouseDown(input.id, at);
                break;
            case Kind::MouseMove:
                driver.MouseMove(at);
                break;
            case Kind::MouseUp:
                driver.MouseUp(input.id, at);
                break;
            case Kind::MouseWheel:
                // Notches are not pixels, so they go in unscaled.
                driver.MouseWheel(input.position);
                break;
            case Kind::KeyDown:
                driver.KeyDown(static_cast<platform::Key>(input.id));
                break;
            case Kind::KeyUp:
                driver.KeyUp(static_cast<platform::Key>(input.id));
                break;
            case Kind::Focus:
                driver.FocusChanged(input.id == 1);
                break;
        }
    }
}

}  // namespace kickrally
