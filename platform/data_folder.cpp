/*
 * Picks where the user's data lives and makes sure the folder is there. ResolveDataFolder only
 * computes a path, from the first source that is set and not empty; EnsureFolder does the
 * creating.
 */
#include "platform/data_folder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {

std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) {
        return *fromCommandLine;
    }
    if (const char* dir = std::getenv("KICKRALLY_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "kickrally";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "kickrally";
    }
    // Last resort when no source above gives a value: a folder under the working directory.
    return std::filesystem::current_path() / "kickrally-data";
}

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The return value of create_directories is not used, since false can also mean that the
    // folder was there already.
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 (error ? error.message() : "not a folder"));
    }
}

}  // namespace platform
