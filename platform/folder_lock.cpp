/*
 * Takes an advisory whole-file flock when constructed and keeps the descriptor open for the
 * object's lifetime, because closing it is what releases the lock.
 */
#include "platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/log.hpp"

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "kickrally.lock";
    descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        Log::Warning("Cannot make the lock file '" + file.string() +
                     "'; another copy of the game could use this data folder at the same time");
        return;
    }
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it. Failures other than EWOULDBLOCK
        // leave the folder reported as not taken.
        takenByAnother_ = errno == EWOULDBLOCK;
        close(descriptor_);
        descriptor_ = -1;
    }
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

bool FolderLock::TakenByAnother() const {
    return takenByAnother_;
}

}  // namespace platform
