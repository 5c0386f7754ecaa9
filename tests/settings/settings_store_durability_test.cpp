/*
 * Checks that settings reach the disk at each write rather than at closing, and that a refused
 * write costs only itself. The risky part of each test runs in a child process, which is killed or
 * put under a file size limit, while the parent reads the result from the child's wait status. The
 * parent then opens the same file with a new store, so what it sees comes from the disk and not
 * from the child's memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/settings/store_fixture.hpp"

namespace {

using platform::SettingsStore;

using settings_test::ErrorLog;
using settings_test::RunInChild;
using SettingsStoreDurabilityTest = settings_test::StoreFolderTest;

TEST_F(SettingsStoreDurabilityTest, EveryWriteSurvivesTheGameBeingKilledRightAfterIt) {
    int status = RunInChild([this] {
        SettingsStore store(StorePath());
        store.SetString("name", "striker");
        store.SetFloat("sensitivity", 1.25f);
        for (int coins = 1; coins <= 40; ++coins) {
            store.SetInt("coins", coins);
        }
        // SIGKILL cannot be caught, so no destructor or exit handler runs that could flush or
        // close the store.
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The killed game never closed the store: its writes are only in the journal.
    ASSERT_GT(std::filesystem::file_size(StorePath().string() + "-wal"), 0u);

    SettingsStore store(StorePath());
    // 40 is the loop's last value; losing just the final write would give 39.
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_EQ(store.GetString("name"), "striker");
    EXPECT_EQ(store.GetFloat("sensitivity"), 1.25f);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsStoreDurabilityTest, DeleteSurvivesTheGameBeingKilledRightAfterIt) {
    // The temporary store closes at the end of this statement, so the key is on disk before the
    // child deletes it.
    SettingsStore(StorePath()).SetInt("tutorial_done", 1);
    int status = RunInChild([this] {
        SettingsStore store(StorePath());
        store.DeleteKey("tutorial_done");
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(SettingsStore(StorePath()).HasKey("tutorial_done"));
}

// Exit codes of the full-disk child, one per thing it found wrong.
enum FullDiskFault { kNoErrorLogged = 1, kOldValueLost = 2, kNoRecovery = 4 };

// The file size limit makes every write to the store's files fail the way a full disk does.
TEST_F(SettingsStoreDurabilityTest, WriteOnAFullDiskLogsAnErrorAndKeepsTheStoredData) {
    {
        SettingsStore store(StorePath());
        store.SetInt("coins", 500);
        store.Save();
    }
    int status = RunInChild([this] {
        ErrorLog childLog;
        SettingsStore store(StorePath());
        // By default SIGXFSZ ends the process; once ignored, a write past the limit returns an
        // error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        // Only the soft limit is lowered, since the process may raise that again afterwards.
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
        store.SetInt("coins", 999999);
        store.SetString("name", std::string(200000, 'n'));
        setrlimit(RLIMIT_FSIZE, &limit);
        int faults = 0;
        // Two errors are expected, one for each refused write, and the first must name both the
        // file and the key.
        bool logged = childLog.Errors().size() == 2 &&
                      childLog.Errors()[0].find(StorePath().string()) != std::string::npos &&
                      childLog.Errors()[0].find("coins") != std::string::npos;
        faults |= logged ? 0 : kNoErrorLogged;
        faults |= store.GetInt("coins") == 500 && !store.HasKey("name") ? 0 : kOldValueLost;
        store.SetInt("level", 3);
        faults |= store.GetInt("level") == 3 ? 0 : kNoRecovery;
        // The faults are bits: an exit code of 5 means kNoErrorLogged and kNoRecovery. _exit also
        // skips the destructors, so "level" has to survive without a clean close.
        _exit(faults);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "faults (see FullDiskFault): " << WEXITSTATUS(status);
    SettingsStore store(StorePath());
    EXPECT_EQ(store.GetInt("coins"), 500);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetInt("level"), 3);
}

}  // namespace
