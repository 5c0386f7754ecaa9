#pragma once
// A replay file: everything needed to play a match again frame for frame (the game's version
// and designer data it was played with, the seed, the opponent and court, the player's progress,
// every frame's time step and every input with its frame), a check of the match's state after
// each frame, and the match's report. The reader refuses a truncated, corrupt or hostile file
// with a ReplayError before it allocates anything the file's size does not account for.
//
// Layout: a 24-byte header ("KRREPLAY", format version, body sizes, CRC-32 of the packed body)
// and the body, packed with zlib: numbers as LEB128 varints (signed ones zigzagged), floats as
// their IEEE bits, strings as a length and bytes.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/autoplay.hpp"
#include "foundation/shared_types.hpp"
#include "platform/data_folder.hpp"
#include "platform/settings_store.hpp"
#include "progression/tournament_config.hpp"

namespace kickrally {

// One raw input of the recorded match and the frame (from 0) that it entered the game in.
struct ReplayInput {
    enum class Kind : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        MouseWheel,
        KeyDown,
        KeyUp,
        Focus
    };
    std::uint32_t frame = 0;
    Kind kind = Kind::TouchDown;
    // The finger, the mouse button, the key, or 1 for focus gained and 0 for focus lost.
    int id = 0;
    // Pixels on a screen of the replay's size (notches for the wheel).
    Vec2 position;

    bool operator==(const ReplayInput&) const = default;
};

// How the match was set up before its first frame: as autoplay sets it up, or as the window does
// (with its developer aids, and with the `--dev` ones).
enum class MatchSetUp : std::uint8_t { Autoplay, Window, WindowWithDeveloperAids };

struct Replay {
    std::string version;
    // The designer data's fingerprint (see DesignerDataHash).
    std::uint64_t dataHash = 0;
    std::uint64_t seed = 0;
    // Seconds since 1970, UTC.
    std::int64_t recordedAt = 0;
    std::string opponent;
    Scenes court = Scenes::Normal;
    MatchSetUp setUp = MatchSetUp::Autoplay;
    // A match of the ladder played in the window: the replay holds the game from its start (the
    // splash, the menus, the matches before), and the match itself begins at `matchStart`.
    bool ladder = false;
    std::uint32_t matchStart = 0;
    Vec2 screenSize{1080, 1920};
    // The settings store as the match began: upgrade levels, looks, tutorial flags...
    std::vector<platform::SettingsStore::Entry> progress;
    // Real seconds of each frame.
    std::vector<double> frameTimes;
    std::vector<ReplayInput> inputs;
    // One byte of the match's state after each frame (see ReplayState).
    std::vector<std::uint8_t> stateChecks;
    MatchReport report;
};

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The format's limits: beyond them a file is refused as hostile.
inline constexpr std::size_t kMaxReplayFileBytes = 4u << 20;
inline constexpr std::size_t kMaxReplayBodyBytes = 16u << 20;
inline constexpr std::uint32_t kMaxReplayFrames = 1'000'000;

std::string EncodeReplay(const Replay& replay);
// `source` names the file in errors. Throws ReplayError saying what is wrong.
Replay DecodeReplay(std::string_view bytes, const std::string& source);
// The unpacked body of an encoded replay, and the file made of a body: for tools and tests.
std::string UnpackReplayBody(std::string_view bytes, const std::string& source);
std::string PackReplayBody(std::string_view body);

// Written whole or not at all; throws std::runtime_error when it cannot be written.
void WriteReplayFile(const std::filesystem::path& file, const Replay& replay,
                     platform::Durability durability = platform::Durability::Synced);
// Throws ReplayError for a file that cannot be read or is not a sound replay.
Replay ReadReplayFile(const std::filesystem::path& file);

}  // namespace kickrally
