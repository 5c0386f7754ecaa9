#pragma once
// The replays kept in the data folder: the last 50 matches in "replays/", the oldest removed
// first, and those the player saved, in "replays/saved/", kept until the player deletes them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay_file.hpp"

namespace kickrally {

inline constexpr std::size_t kKeptReplays = 50;

std::filesystem::path ReplayFolder(const std::filesystem::path& dataFolder);
std::filesystem::path SavedReplayFolder(const std::filesystem::path& dataFolder);

// Writes the match's replay as the newest kept one, named after its date and `tag`, and removes
// the oldest beyond the last 50. Returns its file; throws std::runtime_error when it cannot be
// written. A power cut just after may lose it, never leave it half written; a saved replay is
// kept surely.
std::filesystem::path KeepReplay(const std::filesystem::path& dataFolder, const Replay& replay,
                                 const std::string& tag);
// Keeps a copy of `replay` among the saved ones; returns its file.
std::filesystem::path SaveReplay(const std::filesystem::path& dataFolder, const Replay& replay);

// A kept or saved replay as the Replays screen lists it; `problem` says why a file cannot be
// played (it is still listed, to be deleted).
struct ReplayListing {
    std::filesystem::path file;
    bool saved = false;
    std::string opponent;
    int playerScore = 0;
    int enemyScore = 0;
    std::int64_t recordedAt = 0;
    std::string problem;
};
// The saved replays, then the kept ones, newest first in each.
std::vector<ReplayListing> ListReplays(const std::filesystem::path& dataFolder);
// Removes a listed replay's file; false when it could not be removed.
bool DeleteReplay(const std::filesystem::path& file);

// "2026-12-31 18:30" in UTC.
std::string ReplayDate(std::int64_t recordedAt);

}  // namespace kickrally
