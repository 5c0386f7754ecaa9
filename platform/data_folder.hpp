#pragma once
// Where the user's data lives (settings store, log file): the folder given on the command line,
// else $KICKRALLY_DATA_DIR, else $XDG_DATA_HOME/kickrally, else ~/.local/share/kickrally.

#include <filesystem>
#include <optional>

namespace platform {

std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& fromCommandLine);
// Creates the folder if needed; throws std::runtime_error naming it when that is impossible.
void EnsureFolder(const std::filesystem::path& folder);

}  // namespace platform
