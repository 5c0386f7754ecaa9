/*
 * Turns replays into files under the data folder and finds, lists and deletes them again. A file's
 * name is built from the replay's UTC time and a cleaned-up tag, so sorting names stands in for
 * sorting dates, and no index is stored beside the files. Keeping writes the new file first and
 * then prunes the folder by name order; saving writes to a subfolder that pruning does not touch.
 * Listing decodes the files themselves to get opponents and scores.
 */
#include "replay/replay_library.hpp"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace kickrally {
namespace {

constexpr const char* kExtension = ".replay";

// Letters, digits and dashes only: a name that is safe as a file name anywhere.
std::string FileSafe(const std::string& text) {
    // Works byte by byte, so "Big Al" gives "big-al" and one accented UTF-8 letter can give
    // several dashes. The bytes are unsigned because std::isalnum is undefined for negative
    // values.
    std::string safe;
    for (unsigned char c : text) {
        safe.push_back(std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-');
    }
    return safe.substr(0, 48);
}

// Fixed-width fields, largest unit first, make text order match time order; UTC keeps clock
// changes out of it.
std::string Stamp(std::int64_t recordedAt) {
    std::time_t time = static_cast<std::time_t>(recordedAt);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::vector<std::filesystem::path> ReplaysIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The iterator does not descend, so listing the kept replays leaves out those in "saved".
        if (entry.is_regular_file(error) && entry.path().extension() == kExtension) {
            files.push_back(entry.path());
        }
    }
    // Named after their dates: in name order, the oldest first.
    std::sort(files.begin(), files.end());
    return files;
}

// A name not taken in the folder: `stem`, else `stem-2`, `stem-3`...
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem) {
    std::error_code error;
    std::filesystem::path file = folder / (stem + kExtension);
    for (int n = 2; std::filesystem::exists(file, error); ++n) {
        file = folder / (stem + "-" + std::to_string(n) + kExtension);
    }
    return file;
}

void MakeFolder(const std::filesystem::path& folder) {
    // A folder that already exists is no error here.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the replay folder " + folder.string() + ": " +
                                 error.message());
    }
}

}  // namespace

std::filesystem::path ReplayFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / "replays";
}

std::filesystem::path SavedReplayFolder(const std::filesystem::path& dataFolder) {
    return ReplayFolder(dataFolder) / "saved";
}

std::filesystem::path KeepReplay(const std::filesystem::path& dataFolder, const Replay& replay,
                                 const std::string& tag) {
    const std::filesystem::path folder = ReplayFolder(dataFolder);
    MakeFolder(folder);
    const std::filesystem::path file =
        FreeName(folder, Stamp(replay.recordedAt) + "-" + FileSafe(tag));
    // One of the last 50, soon replaced: after a power cut it may be gone, never half there.
    WriteReplayFile(file, replay, platform::Durability::NameMayBeLost);
    // Listed after the write, so the new file counts towards the limit and a failed write costs no
    // older replay.
    std::vector<std::filesystem::path> kept = ReplaysIn(folder);
    // With 52 files, i takes 0 and 1, and the first two names go. Adding to i, rather than
    // subtracting from the unsigned size, avoids wrapping round when there are fewer than 50.
    for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) {
        std::error_code error;
        // A failed removal is ignored: the new replay is already written, and the next keep tries
        // again.
        std::filesystem::remove(kept[i], error);
    }
    return file;
}

std::filesystem::path SaveReplay(const std::filesystem::path& dataFolder, const Replay& replay) {
    const std::filesystem::path folder = SavedReplayFolder(dataFolder);
    MakeFolder(folder);
    // Saving the same replay twice makes a second file with "-2" at its end.
    const std::filesystem::path file =
        FreeName(folder, Stamp(replay.recordedAt) + "-" + FileSafe(replay.opponent) + "-" +
                             std::to_string(replay.report.playerScore) + "-" +
                             std::to_string(replay.report.enemyScore));
    WriteReplayFile(file, replay);
    return file;
}

std::vector<ReplayListing> ListReplays(const std::filesystem::path& dataFolder) {
    std::vector<ReplayListing> listings;
    for (bool saved : {true, false}) {
        std::vector<std::filesystem::path> files =
            ReplaysIn(saved ? SavedReplayFolder(dataFolder) : ReplayFolder(dataFolder));
        std::reverse(files.begin(), files.end());
        for (const auto& file : files) {
            ReplayListing listing;
            listing.file = file;
            listing.saved = saved;
            try {
                // Decodes the whole file, so the cost of a listing grows with the replays' sizes.
                Replay replay = ReadReplayFile(file);
                listing.opponent = replay.opponent;
                listing.playerScore = replay.report.playerScore;
                listing.enemyScore = replay.report.enemyScore;
                listing.recordedAt = replay.recordedAt;
            } catch (const ReplayError& error) {
                // The opponent, scores and date keep their defaults here, so check `problem`
                // before showing them.
                listing.problem = error.what();
            }
            listings.push_back(std::move(listing));
        }
    }
    return listings;
}

bool DeleteReplay(const std::filesystem::path& file) {
    std::error_code error;
    // Also false when the file was already gone, since remove reports that without an error.
    return std::filesystem::remove(file, error) && !error;
}

std::string ReplayDate(std::int64_t recordedAt) {
    std::time_t time = static_cast<std::time_t>(recordedAt);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

}  // namespace kickrally
