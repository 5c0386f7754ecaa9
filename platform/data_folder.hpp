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
// Writes `bytes` as the whole of `file`, or leaves whatever was there untouched: the bytes go to
// a temporary file beside it, reach the disk, and only then take the file's name. Throws
// std::runtime_error naming the file and the reason.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
