#pragma once
// Where the user's data lives (settings store, log file): the folder given on the command line,
// else $KICKRALLY_DATA_DIR, else $XDG_DATA_HOME/kickrally, else ~/.local/share/kickrally.

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& fromCommandLine);
// Creates the folder if needed; throws std::runtime_error naming it when that is impossible.
void EnsureFolder(const std::filesystem::path& folder);
// How surely a file written whole survives a power cut. Against a crash or kill of the game both
// are as sure: the file is whole under its name once WriteWholeFile returns.
enum class Durability {
    // The file and its name are on the disk when the call returns.
    Synced,
    // The bytes are on the disk before they take the name, so the file is never seen half
    // written; but a power cut soon after may lose the name, and with it the newest file. For
    // files the game keeps many of and can lose the last one of (the automatic replays), at
    // one wait on the disk less per file.
    NameMayBeLost,
};

// Writes `bytes` as the whole of `file`, or leaves whatever was there untouched: the bytes go to
// a temporary file beside it, reach the disk, and only then take the file's name. Throws
// std::runtime_error naming the file and the reason.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                    Durability durability = Durability::Synced);

}  // namespace platform
