#pragma once
// Keeps two running copies of the game off one data folder, where the second could not save the
// player's progress: the first holds a lock on the file "kickrally.lock" in the folder for as long
// as it runs, and the system lets the lock go when the game ends, however it ends.

#include <filesystem>

namespace platform {

class FolderLock {
  public:
    // Takes the lock, without waiting for it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when another running program holds the folder's lock. A folder where no lock file
    // can be made (a read-only folder) is not locked and not taken either.
    bool TakenByAnother() const;

  private:
    int descriptor_ = -1;
    bool takenByAnother_ = false;
};

}  // namespace platform
