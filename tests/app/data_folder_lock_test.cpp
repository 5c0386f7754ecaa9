// One data folder, one running game: a second copy started on a folder in use says so and
// stops, instead of playing on without saving; the lock goes with the game that held it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/folder_lock.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using test_support::GameRun;
using test_support::TempFolder;

GameRun StartGame(const std::filesystem::path& folder) {
    return test_support::RunGame("--headless --frames 5 --data-dir '" + folder.string() + "'");
}

TEST(DataFolderLock, ASecondGameOnAFolderInUseSaysSoAndStops) {
    TempFolder folder;
    platform::FolderLock running(folder.Path());
    ASSERT_FALSE(running.TakenByAnother());

    GameRun second = StartGame(folder.Path());

    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find("already running with the data folder " + folder.Path().string()),
              std::string::npos)
        << second.out;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "settings.db"));
}

TEST(DataFolderLock, IsFreeAgainOnceTheGameHoldingItIsKilled) {
    TempFolder folder;
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(held[0]);
        platform::FolderLock lock(folder.Path());
        const char answer = lock.TakenByAnother() ? 'n' : 'y';
        (void)!write(held[1], &answer, 1);
        pause();
        _exit(0);
    }
    close(held[1]);
    // The child says whether it holds the lock; until it has, nothing here takes it.
    char answer = 0;
    ASSERT_EQ(read(held[0], &answer, 1), 1);
    close(held[0]);
    EXPECT_EQ(answer, 'y');
    EXPECT_TRUE(platform::FolderLock(folder.Path()).TakenByAnother());
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    EXPECT_FALSE(platform::FolderLock(folder.Path()).TakenByAnother());
    EXPECT_EQ(StartGame(folder.Path()).status, 0);
}

}  // namespace
