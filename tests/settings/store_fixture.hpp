#pragma once
// What the store's tests share: a fresh folder for the store's file with the store's error lines
// caught, and a way to play a game's process that ends abruptly (killed, or cut off by a full
// disk) without ending the test runner.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/log.hpp"
#include "tests/settings/error_log.hpp"
#include "tests/settings/temp_folder.hpp"

namespace settings_test {

class StoreFolderTest : public ::testing::Test {
  protected:
    std::filesystem::path StorePath() const { return folder_.Path() / "settings.db"; }

    TempFolder folder_;
    ErrorLog log_;
};

// Runs `child` in a forked copy of this process and returns its wait status. The child ends
// itself (by a signal or _exit), or with status 0 when it returns; it never returns into the
// test runner.
inline int RunInChild(const std::function<void()>& child) {
    pid_t pid = fork();
    if (pid == 0) {
        platform::Log::SetConsoleEnabled(false);
        child();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace settings_test
