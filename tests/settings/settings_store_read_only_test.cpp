// A store the game may read but not write (its permissions, a read-only disk): the progress in
// it is played with, the player is told once that progress will not be saved, and the file is
// left exactly as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/settings/temp_folder.hpp"

namespace {

using platform::SettingsStore;
using settings_test::ReadBytes;
using settings_test::SameBytes;
using settings_test::TempFolder;

// The user "nobody", for whom file permissions count even when the tests run as root.
constexpr uid_t kNobody = 65534;

// Exit codes of the read-only child, one per thing it found wrong.
enum ReadOnlyFault {
    kStoredProgressLost = 1,
    kNotToldOnce = 2,
    kClaimsPersistence = 4,
    kRunProgressLost = 8,
    kCannotDropRights = 16
};

int PlayOnReadOnlyStore(const std::filesystem::path& file) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        return kCannotDropRights;
    }
    std::vector<std::string> lines;
    platform::Log::SetConsoleEnabled(false);
    platform::Log::Subscribe([&](const std::string& message, const std::string&,
                                 platform::LogLevel) { lines.push_back(message); });
    SettingsStore store(file);
    int faults = store.GetInt("coins") == 500 ? 0 : kStoredProgressLost;
    faults |= store.Persistent() ? kClaimsPersistence : 0;
    for (int coins = 510; coins <= 530; coins += 10) {
        store.SetInt("coins", coins);
    }
    faults |= store.GetInt("coins") == 530 ? 0 : kRunProgressLost;
    bool toldOnce = lines.size() == 1 && lines[0].find("read-only") != std::string::npos &&
                    lines[0].find("will not be saved") != std::string::npos;
    return faults | (toldOnce ? 0 : kNotToldOnce);
}

TEST(SettingsStoreReadOnlyTest, PlaysWithTheStoredProgressSaysOnceItIsNotSavedAndKeepsTheFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("coins", 500);
        store.Save();
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const std::string before = ReadBytes(file);

    pid_t pid = fork();
    if (pid == 0) {
        _exit(PlayOnReadOnlyStore(file));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "faults (see ReadOnlyFault): " << WEXITSTATUS(status);
    EXPECT_TRUE(SameBytes(ReadBytes(file), before));
}

}  // namespace

namespace {

// A copy of a store in a folder nobody may write (a backup on a read-only disk): its progress
// is still the player's.
TEST(SettingsStoreReadOnlyTest, AStoreInAFolderThatCannotBeWrittenIsPlayedWithItsProgress) {
    TempFolder folder;
    const std::filesystem::path inner = folder.Path() / "copy";
    const std::filesystem::path file = inner / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("coins", 500);
    }
    namespace fs = std::filesystem;
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(inner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
    pid_t pid = fork();
    if (pid == 0) {
        _exit(PlayOnReadOnlyStore(file));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    fs::permissions(inner, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "faults (see ReadOnlyFault): " << WEXITSTATUS(status);
}

}  // namespace
