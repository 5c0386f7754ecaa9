// The executable as a person or a script runs it: start-up leaves the settings store and the
// log behind, bad game data stops it with one clear line, a damaged store is kept aside, and a
// headless autoplay reports matches that end and replay exactly.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the game with `arguments` (stderr joined to stdout when `withErrors`).
Outcome Kickrally(const std::string& arguments, const std::string& environment = "",
                  bool withErrors = true) {
    std::string command = environment + " '" KICKRALLY_BINARY "' " + arguments +
                          (withErrors ? " 2>&1" : " 2>/dev/null");
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        run.out.append(chunk.data(), n);
    }
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        folder =
            fs::temp_directory_path() / ("kickrally-app-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string DataDir() const { return "--data-dir '" + folder.string() + "'"; }

    fs::path folder;
};

TEST_F(AppTest, HeadlessStartUpLeavesTheStoreAndTheLog) {
    Outcome run = Kickrally("--headless --frames 120 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    platform::SettingsStore store(folder / "settings.db");
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_TRUE(store.HasKey("sensibilityX"));
    EXPECT_TRUE(store.HasKey("sensibilityY"));
    std::ifstream log(folder / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("kickrally"), std::string::npos);
}

TEST_F(AppTest, CommandLineMistakesAreRefusedWithUsage) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    for (Case c : {Case{"--help", 0, "Usage"}, Case{"--version", 0, "kickrally"},
                   Case{"--bogus", 2, "unknown option"}, Case{"--frames -3", 2, "--frames"},
                   Case{"--seed x", 2, "--seed"}}) {
        Outcome run = Kickrally(std::string(c.arguments) + " " + DataDir());
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << ": " << run.out;
    }
}

TEST_F(AppTest, BadGameDataStopsStartUpNamingFileAndField) {
    fs::path assets = folder / "assets";
    fs::copy(KICKRALLY_ASSET_DIR, assets, fs::copy_options::recursive);
    std::ifstream in(assets / "characters.json");
    nlohmann::json roster = nlohmann::json::parse(in);
    in.close();
    roster["opponents"][1]["speed"] = -2;
    std::ofstream(assets / "characters.json") << roster.dump(2);

    Outcome run = Kickrally("--headless --frames 10 " + DataDir(),
                            "KICKRALLY_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("characters.json"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("opponents[1].speed"), std::string::npos) << run.out;
}

TEST_F(AppTest, ADamagedStoreIsKeptAsideAndTheGameStarts) {
    std::ofstream(folder / "settings.db") << "not a settings store, but the player's bytes";
    Outcome run = Kickrally("--headless --frames 30 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) {
            std::ifstream aside(entry.path());
            std::string bytes((std::istreambuf_iterator<char>(aside)), {});
            EXPECT_EQ(bytes, "not a settings store, but the player's bytes");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(platform::SettingsStore(folder / "settings.db").GetInt("saved"), 1);
}

TEST_F(AppTest, AutoplayMatchesEndAtThreeAndReplayExactly) {
    const std::string arguments = "--headless --autoplay --matches 6 --seed 4 --json ";
    Outcome first = Kickrally(arguments + DataDir(), "", false);
    ASSERT_EQ(first.status, 0);
    fs::remove_all(folder);
    fs::create_directories(folder);
    Outcome second = Kickrally(arguments + DataDir(), "", false);
    EXPECT_EQ(first.out, second.out);

    nlohmann::json report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["seed"], 4);
    ASSERT_EQ(report["matches"].size(), 6u);
    int playerPoints = 0, enemyPoints = 0, longest = 0;
    for (const auto& match : report["matches"]) {
        int p = match["playerScore"], e = match["enemyScore"];
        EXPECT_EQ(std::max(p, e), 3);
        EXPECT_LT(std::min(p, e), 3);
        EXPECT_EQ(match["winner"], p == 3 ? "player" : "enemy");
        playerPoints += p;
        enemyPoints += e;
        longest = std::max(longest, static_cast<int>(match["longestRally"]));
    }
    EXPECT_GT(playerPoints, 0);
    EXPECT_GT(enemyPoints, 0);
    EXPECT_GE(longest, 4);
    EXPECT_EQ(report["summary"]["played"], 6);
}

}  // namespace
