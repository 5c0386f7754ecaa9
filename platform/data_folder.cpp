/*
 * Chooses the folder for the user's data, makes sure it exists, and replaces files in it whole.
 * The folder comes from the first source that is set and not empty, tried from the most specific
 * to the most general. Writing goes through a temporary file that is renamed over the target, so a
 * failed step leaves the old content in place. The write, flush and rename failure paths remove
 * the temporary file before they throw.
 */
#include "platform/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace platform {

std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) {
        return *fromCommandLine;
    }
    // A variable that is set but empty counts as unset: with XDG_DATA_HOME="" and HOME=/home/u the
    // result is /home/u/.local/share/kickrally.
    if (const char* dir = std::getenv("KICKRALLY_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "kickrally";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "kickrally";
    }
    return std::filesystem::current_path() / "kickrally-data";
}

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 (error ? error.message() : "not a folder"));
    }
}

namespace {

// Reads errno, so it must be called before close or unlink, which may overwrite the reason.
std::runtime_error WriteFailure(const std::filesystem::path& file, const std::string& step) {
    return std::runtime_error("cannot write " + file.string() + ": " + step + " (" +
                              std::strerror(errno) + ")");
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                    Durability durability) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // Kept in the target's own folder because rename cannot move a file across file systems. The
    // process id keeps two running games apart: process 412 writes settings.db through
    // .settings.db.part-412.
    const std::filesystem::path temporary =
        folder / ("." + file.filename().string() + ".part-" + std::to_string(getpid()));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw WriteFailure(file, "cannot create " + temporary.string());
    }
    // write may take fewer bytes than asked: if 4 of 10 go through, the next call starts at offset
    // 4 with 6 left. Empty input skips the loop and gives an empty file.
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            std::runtime_error failure = WriteFailure(file, "writing failed");
            close(fd);
            unlink(temporary.c_str());
            throw failure;
        }
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        std::runtime_error failure = WriteFailure(file, "flushing to disk failed");
        close(fd);
        unlink(temporary.c_str());
        throw failure;
    }
    close(fd);
    if (rename(temporary.c_str(), file.c_str()) != 0) {
        std::runtime_error failure = WriteFailure(file, "renaming into place failed");
        unlink(temporary.c_str());
        throw failure;
    }
    // The new name itself reaches the disk with the folder.
    if (durability == Durability::NameMayBeLost) {
        return;
    }
    if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

}  // namespace platform
