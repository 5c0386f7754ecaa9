// The balance report of the executable on a small run: its JSON holds every part the designers
// read, its counts add up, it is the same for any number of worker processes, it draws its
// chart, and it leaves the user's own progress alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Goes into the command line and into the expected counts alike, so both change together.
constexpr int kMatches = 3;

// The status starts at -1, so a run that was never filled in does not pass for a success.
struct BalanceRun {
    int status = -1;
    std::string out;
};

// Standard error is left out, so `out` can be parsed as JSON. `extra` goes at the end of the
// command line and carries further options such as --chart.
BalanceRun Balance(const fs::path& folder, int jobs, const std::string& extra = "") {
    test_support::GameRun run = test_support::RunGame(
        "--headless --balance --json --matches " + std::to_string(kMatches) + " --jobs " +
            std::to_string(jobs) + " --seed 5 --data-dir '" + folder.string() + "' " + extra,
        "", false);
    return {run.status, run.out};
}

// Adds up the points one side lost, by the way each rally ended. Points from a special kick are
// not among them, so the caller adds those separately.
int Sum(const Json& ends) {
    return ends["out"].get<int>() + ends["net"].get<int>() + ends["missedReturn"].get<int>();
}

TEST(BalanceReport, ASmallRunReportsTheRosterTheUpgradesAndTheLadder) {
    test_support::TempFolder folder("kickrally-balance");
    const fs::path chart = folder.Path() / "chart.svg";
    BalanceRun run = Balance(folder.Path(), 3, "--chart '" + chart.string() + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["seed"], 5);
    EXPECT_TRUE(report["failure"].is_null());

    const Json& roster = report["roster"];
    ASSERT_EQ(roster.size(), 6u) << "one row per opponent of the shipped roster";
    EXPECT_EQ(roster[0]["opponent"], "Pip Marlow");
    for (const Json& row : roster) {
        SCOPED_TRACE(row["opponent"].get<std::string>());
        EXPECT_EQ(row["matches"], kMatches);
        // The rate is a percentage: two wins in three matches give 66.67.
        EXPECT_DOUBLE_EQ(row["winRate"].get<double>(), 100.0 * row["won"].get<int>() / kMatches);
        EXPECT_GE(row["standardError"].get<double>(), 0);
        // Every point ended one way or another, and a match is won at three points.
        const int points = row["points"].get<int>();
        EXPECT_EQ(points, Sum(row["lostByUser"]) + Sum(row["lostByOpponent"]) +
                              row["specialKick"].get<int>());
        // The winner of each match alone has three points, so three matches bring at least nine.
        EXPECT_GE(points, 3 * kMatches);
        EXPECT_GE(row["kicksPerRally"].get<double>(), 1);
        EXPECT_GT(row["matchSeconds"]["median"].get<double>(), 0);
    }
    EXPECT_EQ(roster[0]["slowMotion"], 0.2) << "the first opponent is met with no tournament won";

    const Json& upgrades = report["upgrades"];
    // Row 3 of six, counted from zero, is the upper of the two middle rows. The baseline must show
    // the same wins as that opponent's roster row, so the upgraded levels are measured against the
    // figures in the table.
    EXPECT_EQ(upgrades["opponent"], roster[3]["opponent"]) << "the middle opponent";
    EXPECT_EQ(upgrades["baseline"]["won"], roster[3]["won"]);
    ASSERT_EQ(upgrades["levels"].size(), 3u);
    for (const Json& level : upgrades["levels"]) {
        EXPECT_EQ(level["level"], 10);
        EXPECT_EQ(level["matches"], kMatches);
    }

    const Json& ladder = report["ladder"];
    EXPECT_EQ(ladder["matches"], kMatches);
    EXPECT_EQ(ladder["balance"].size(), static_cast<std::size_t>(kMatches));
    // The ladder's matches are spread over tournament passes. Their counts must add up to the
    // number asked for, so none is lost or counted twice between passes.
    int played = 0;
    for (const Json& pass : ladder["tournaments"]) {
        played += pass["matches"].get<int>();
        EXPECT_LE(pass["retries"].get<int>(), pass["matches"].get<int>());
        EXPECT_TRUE(pass["coins"].contains("pickups"));
    }
    EXPECT_EQ(played, kMatches);
    EXPECT_EQ(ladder["tournaments"][0]["tournament"], 0) << "a fresh store starts the ladder";
    EXPECT_FALSE(ladder["affordable"]["items"].empty());
    EXPECT_FALSE(ladder["affordable"]["locked"].empty()) << "the shipped locked items";

    EXPECT_FALSE(fs::exists(folder.Path() / "settings.db")) << "the user's progress is not touched";
    std::ifstream file(chart);
    std::stringstream svg;
    svg << file.rdbuf();
    // The file has to begin with the svg element, and the closing tag further down shows that it
    // was written to its end.
    EXPECT_EQ(svg.str().rfind("<svg", 0), 0u);
    EXPECT_NE(svg.str().find("Pip Marlow"), std::string::npos);
    EXPECT_NE(svg.str().find("</svg>"), std::string::npos);
}

TEST(BalanceReport, OneWorkerReportsTheSameAsSeveral) {
    // Separate folders keep the two runs from sharing anything on disk. The seed is fixed in
    // Balance, so the number of workers is the only difference that could show in the text.
    test_support::TempFolder one("kickrally-balance-one");
    test_support::TempFolder several("kickrally-balance-several");
    BalanceRun alone = Balance(one.Path(), 1);
    BalanceRun shared = Balance(several.Path(), 4);
    ASSERT_EQ(alone.status, 0) << alone.out;
    EXPECT_EQ(alone.out, shared.out);
}

}  // namespace
