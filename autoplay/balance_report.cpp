/*
 * Measures by autoplay how hard the opponents are and how fast the coins come in. BalancePlayer
 * fills one BalanceReport in three stages: the whole roster, then its middle opponent again with
 * each upgrade raised in turn, then the ladder from an empty store. The first two go through
 * ParallelAutoplay; the ladder plays on one engine, because its coins and progress carry over from
 * match to match. A failure in the first two stages ends the run, but what was gathered until then
 * is still printed as text or JSON, and drawn as a chart if one is asked for.
 */
#include "autoplay/balance_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "autoplay/balance_chart.hpp"
#include "autoplay/ladder_player.hpp"
#include "autoplay/parallel_autoplay.hpp"
#include "autoplay/tournament_run.hpp"
#include "characters/player_behaviour.hpp"
#include "economy/coins_manager.hpp"
#include "economy/shop_controller.hpp"
#include "economy/upgrade_screen.hpp"
#include "economy/upgrade_type.hpp"
#include "foundation/extension_methods.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/scenes.hpp"

namespace kickrally {
namespace {

// The report's own stores in the data folder: the user's progress is never read or changed.
constexpr const char* kMatchStore = "balance.db";
constexpr const char* kLadderStore = "balance-ladder.db";
constexpr int kUpgradeLevel = 10;

// The tournaments won when a player climbing the ladder first meets `opponent`: the position of
// the first tournament that has it (0 for an opponent the ladder never brings).
int FirstMeeting(const GameAssets& assets, const CharacterConfig* opponent) {
    const auto& tournaments = assets.tournaments.tournaments;
    for (std::size_t t = 0; t < tournaments.size(); ++t) {
        for (const MatchConfig& match : tournaments[t].matches) {
            // Compared by address, so `opponent` must be the very entry the tournaments point to
            // and not a copy. An opponent first found at index 2 gives 2, as the tournaments at 0
            // and 1 come before it.
            if (match.characterConfig == opponent) {
                return static_cast<int>(t);
            }
        }
    }
    return 0;
}

std::vector<std::pair<std::string, int>> StoreValues(UpgradeType raised) {
    std::vector<std::pair<std::string, int>> values{{TutorialManager::kFirstSwipeKey, 1},
                                                    {TutorialManager::kFirstReturnKey, 1}};
    for (std::size_t t = 0; t < kUpgradeTypeNames.size(); ++t) {
        const auto type = static_cast<UpgradeType>(t);
        // Every level is written, not just the raised one, so that a level 10 left in the store by
        // an earlier series is set back to 1. kNoUpgrade equals none of the types and leaves them
        // all at 1.
        values.emplace_back(UpgradeLevelKey(type), type == raised ? kUpgradeLevel : 1);
    }
    return values;
}

// No upgrade raised: every level at 1.
constexpr auto kNoUpgrade = static_cast<UpgradeType>(-1);

WinRate WinsOf(const std::vector<MatchReport>& reports) {
    WinRate wins;
    wins.matches = static_cast<int>(reports.size());
    wins.won = static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                              [](const MatchReport& r) { return r.playerWon; }));
    return wins;
}

void Add(PointEnds& sum, const PointEnds& ends) {
    sum.out += ends.out;
    sum.net += ends.net;
    sum.missed += ends.missed;
}

RosterRow Summarise(const std::vector<MatchReport>& reports) {
    RosterRow row;
    row.wins = WinsOf(reports);
    long kicks = 0, rallies = 0;
    std::vector<double> seconds;
    for (const MatchReport& r : reports) {
        kicks += r.playerKicks + r.enemyKicks;
        rallies += r.rallies;
        row.points += r.playerScore + r.enemyScore;
        Add(row.lostByPlayer, r.lostByPlayer);
        Add(row.lostByEnemy, r.lostByEnemy);
        row.specialPoints += r.specialPoints;
        seconds.push_back(r.gameSeconds);
    }
    // A ratio of the totals, not a mean of the matches' own ratios: 10 kicks in 2 rallies and 30
    // in 10 give 40 / 12 = 3.33.
    row.kicksPerRally = rallies > 0 ? static_cast<double>(kicks) / static_cast<double>(rallies) : 0;
    if (!seconds.empty()) {
        double total = 0;
        for (double s : seconds) {
            total += s;
        }
        row.meanSeconds = total / static_cast<double>(seconds.size());
        // The sort serves the median: 30, 40, 50, 60 gives 45, and 30, 40, 100 gives 40, where one
        // long match pulls the mean up to 56.7. An empty list must be kept out, as the even case
        // would read before its start.
        std::sort(seconds.begin(), seconds.end());
        const std::size_t middle = seconds.size() / 2;
        row.medianSeconds =
            seconds.size() % 2 == 1 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
    }
    return row;
}

// Holds what the three stages share. Each stage only adds to the report it is given, so a failure
// keeps the rows finished before it.
class BalancePlayer {
  public:
    BalancePlayer(std::shared_ptr<GameAssets> assets, const platform::EngineOptions& engineOptions,
                  const BalanceOptions& options)
        : assets_(std::move(assets)),
          engineOptions_(engineOptions),
          options_(options),
          autoplay_(assets_, engineOptions_) {}

    // N matches against `opponent`, with the one upgrade raised to level 10 (or none).
    std::optional<std::vector<MatchReport>> Play(CharacterConfig& opponent, UpgradeType raised,
                                                 BalanceReport& report) {
        AutoplayOptions play;
        play.matches = options_.matches;
        play.opponent = opponent.prefabName;
        // One seed for every opponent and upgrade: the same thumbs play each, so that the
        // differences between rows are not drowned in chance.
        play.seed = options_.seed;
        play.jobs = options_.jobs;
        play.progress = options_.progress;
        play.storeFile = kMatchStore;
        play.keepReplays = false;
        play.storeValues = StoreValues(raised);
        play.tournamentsWon = FirstMeeting(*assets_, &opponent);
        ParallelAutoplay::Played played = autoplay_.Play(play);
        // A failed series returns no reports, not even those of matches that did finish. The
        // failure is put into the report, which is what makes PlayBalance skip the later stages.
        if (played.failure) {
            report.failure = played.failure;
            return std::nullopt;
        }
        return played.reports;
    }

    void PlayRoster(BalanceReport& report) {
        for (CharacterConfig* opponent : Opponents(*assets_, "")) {
            std::optional<std::vector<MatchReport>> reports = Play(*opponent, kNoUpgrade, report);
            if (!reports) {
                return;
            }
            RosterRow row = Summarise(*reports);
            row.opponent = opponent->name();
            row.prize = opponent->coins;
            // Worked out as in Play, so that the row shows the count its matches were played with.
            row.tournamentsWon = FirstMeeting(*assets_, opponent);
            row.slowMotion = PlayerBehaviour::SlowDownTimeScaleFor(row.tournamentsWon);
            report.roster.push_back(row);
        }
    }

    // The middle opponent of the roster again, with each upgrade at level 10 in turn.
    void PlayUpgrades(BalanceReport& report) {
        std::vector<CharacterConfig*> opponents = Opponents(*assets_, "");
        const std::size_t middle = opponents.size() / 2;
        // With 7 opponents the middle is index 3, the fourth. Its roster row must already be
        // there, because that row serves as the baseline and is not played again; it had the same
        // seed and number of matches.
        if (opponents.empty() || report.roster.size() <= middle) {
            return;
        }
        report.upgradeOpponent = report.roster[middle].opponent;
        report.upgradeBaseline = report.roster[middle].wins;
        for (std::size_t t = 0; t < kUpgradeTypeNames.size(); ++t) {
            std::optional<std::vector<MatchReport>> reports =
                Play(*opponents[middle], static_cast<UpgradeType>(t), report);
            if (!reports) {
                return;
            }
            report.upgrades.push_back(
                {std::string(kUpgradeTypeNames[t]), kUpgradeLevel, WinsOf(*reports)});
        }
    }

    void PlayLadder(BalanceReport& report);

  private:
    std::shared_ptr<GameAssets> assets_;
    platform::EngineOptions engineOptions_;
    BalanceOptions options_;
    // Built from assets_ and engineOptions_, so it has to stay declared after them: members are
    // initialised in the order of declaration.
    ParallelAutoplay autoplay_;
};

// What the coins cover after each match of the ladder: each upgrade's next level and each shop
// item still to buy, noted the first time.
class AffordabilityWatch {
  public:
    explicit AffordabilityWatch(LadderRun& run) : run_(run) {}

    void AfterMatch(platform::Engine& engine, int match) {
        const int coins = CoinsManager::currentCoins();
        // One entry is added per call, so index i holds the balance after match i + 1; the chart's
        // ladder plot relies on this.
        run_.balance.push_back(coins);
        // Until the upgrade screen has read the stored levels its prices mean nothing.
        UpgradeScreen* screen = Upgrades();
        if (screen && screen->upgradesSet) {
            for (const UpgradeConfig& upgrade : screen->upgrades) {
                if (upgrade.AtMaxLevel()) {
                    continue;
                }
                // Only the next level is noted, at its present price; the one after it gets an
                // entry once currentLevel has risen.
                Note(std::string(UpgradeTypeName(upgrade.upgradeType)), upgrade.currentLevel + 1,
                     upgrade.currentPrice, coins, match, upgrades_, run_.upgrades);
            }
        }
        if (ShopController* shop = engine.FindObjectOfType<ShopController>(true)) {
            for (const ShopItemData& item : shop->shopItensData) {
                // Owned from the start, or bought after it was noted.
                if (item.unlocked && !item.purchased) {
                    // Level 0 marks the entry as a shop item, which is how ToJson tells it from an
                    // upgrade.
                    Note(item.id, 0, item.price, coins, match, items_, run_.items);
                }
            }
        }
    }

    // The shop items never had, to list as locked.
    void Finish(platform::Engine& engine) {
        if (ShopController* shop = engine.FindObjectOfType<ShopController>(true)) {
            for (const ShopItemData& item : shop->shopItensData) {
                if (!item.unlocked && !item.purchased) {
                    run_.lockedItems.push_back(item.id);
                }
            }
        }
    }

  private:
    static UpgradeScreen* Upgrades() {
        // Looked up anew after each match, as the screen may be missing; the caller then leaves
        // the upgrades out for that match.
        VersusScreen* versus = VersusScreen::instance;
        return versus && versus->upgradeScreen
                   ? versus->upgradeScreen->GetComponent<UpgradeScreen>()
                   : nullptr;
    }

    static void Note(const std::string& name, int level, int price, int coins, int match,
                     std::map<std::pair<std::string, int>, std::size_t>& seen,
                     std::vector<Affordable>& list) {
        // Name and level together identify an entry. The map holds its index in `list` and not a
        // pointer, because push_back may move the elements.
        const auto key = std::make_pair(name, level);
        auto found = seen.find(key);
        if (found == seen.end()) {
            found = seen.emplace(key, list.size()).first;
            list.push_back({name, level, price, std::nullopt});
        }
        Affordable& entry = list[found->second];
        // Set once and then kept: at a price of 200, balances of 150, 220 and 90 after matches 3,
        // 4 and 5 give match 4. An entry whose price is never covered stays without a match.
        if (!entry.match && coins >= price) {
            entry.match = match;
        }
    }

    // The run must outlive the watch, and nothing may reorder or remove entries in its lists,
    // since the maps below hold positions in them.
    LadderRun& run_;
    std::map<std::pair<std::string, int>, std::size_t> upgrades_;
    std::map<std::pair<std::string, int>, std::size_t> items_;
};

// Splits the ladder's matches into passes through a tournament: a pass ends with the win of
// the tournament's last match.
std::vector<LadderPass> Passes(const GameAssets& assets,
                               const std::vector<LadderMatchReport>& played) {
    std::vector<LadderPass> passes;
    bool open = false;
    for (const LadderMatchReport& r : played) {
        // The first test also guards back(), which must not be called on an empty list. A change
        // of tournament starts a new pass even if the old one was not completed.
        if (!open || passes.back().tournament != r.tournament) {
            passes.push_back({r.tournament});
            open = true;
        }
        LadderPass& pass = passes.back();
        ++pass.matches;
        pass.retries += r.retry ? 1 : 0;
        if (r.type == MatchType::Bonus) {
            pass.bonus += r.coins;
        } else {
            pass.prizes += r.coins;
        }
        pass.pickups += r.pickupCoins;
        const auto& tournaments = assets.tournaments.tournaments;
        // The index is checked before it is used. matchId counts from 0, so in a tournament of 3
        // matches the last is 2. Winning 0, losing 1, winning its retry and then winning 2 makes
        // one completed pass of 4 matches with 1 retry.
        const bool last =
            r.tournament >= 0 && r.tournament < static_cast<int>(tournaments.size()) &&
            r.matchId + 1 == static_cast<int>(tournaments[r.tournament].matches.size());
        if (last && r.match.playerWon) {
            pass.completed = true;
            // The next match opens a new pass even if it is in the same tournament, as when the
            // last one is played again.
            open = false;
        }
    }
    return passes;
}

void BalancePlayer::PlayLadder(BalanceReport& report) {
    platform::SettingsStore store(engineOptions_.dataFolder / kLadderStore);
    // Emptied on each run, so that coins and levels left by an earlier one do not carry over into
    // this one.
    store.DeleteAll();
    platform::EngineOptions options = engineOptions_;
    // The engine is given a plain pointer to the store, so the store is declared before the engine
    // and destroyed after it.
    options.sharedSettings = &store;
    // Both seeds are set before the engine exists, so that whatever is drawn while it is built and
    // the scene is loaded already follows from them.
    platform::Random::Seed(options_.seed);
    ExtensionMethods::SeedShuffle(options_.seed);
    platform::Engine engine(options);
    RegisterScenes(engine, assets_);
    engine.scenes().LoadScene(kStartupScene);
    auto& player = engine.CreateObject("LadderPlayer").AddComponent<LadderPlayer>();
    StartLadder(engine, *assets_);
    engine.Frame();

    LadderRun& run = report.ladder;
    AffordabilityWatch watch(run);
    const std::size_t count = static_cast<std::size_t>(options_.matches);
    // The result goes into run.failure and not report.failure, and the steps below run either way,
    // so a ladder that stops early still gets its passes and locked items. The callback takes the
    // match number from the size of player.played, so it counts from 1.
    run.failure = PlayUntil(engine, player, count, [&] {
        const int match = static_cast<int>(player.played.size());
        watch.AfterMatch(engine, match);
        if (options_.progress) {
            ShowProgress(match, options_.matches);
        }
    });
    if (options_.progress) {
        WipeProgress();
    }
    // The shop is found through the engine, which lives only until this function returns, so the
    // locked items have to be read here.
    watch.Finish(engine);
    run.played = static_cast<int>(player.played.size());
    run.passes = Passes(*assets_, player.played);
}

// Adds to an entry the caller has already begun, so that roster rows, upgrade rows and the
// baseline share the same four keys.
void AddWins(nlohmann::ordered_json& entry, const WinRate& wins) {
    entry["matches"] = wins.matches;
    entry["won"] = wins.won;
    entry["winRate"] = wins.percent();
    entry["standardError"] = wins.standardError();
}

nlohmann::ordered_json ToJson(const WinRate& wins) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    AddWins(entry, wins);
    return entry;
}

nlohmann::ordered_json ToJson(const PointEnds& ends) {
    return {{"out", ends.out}, {"net", ends.net}, {"missedReturn", ends.missed}};
}

nlohmann::ordered_json ToJson(const Affordable& a) {
    nlohmann::ordered_json entry;
    if (a.level > 0) {
        entry["upgrade"] = a.name;
        entry["level"] = a.level;
    } else {
        entry["item"] = a.name;
    }
    entry["price"] = a.price;
    // Null means that the coins did not cover the price after any match in which it was noted.
    entry["match"] = a.match ? nlohmann::ordered_json(*a.match) : nlohmann::ordered_json();
    return entry;
}

std::string Cell(const std::optional<int>& match) {
    return match ? std::to_string(*match) : std::string("-");
}

void PrintRoster(const BalanceReport& report) {
    std::printf("Roster: %d matches per opponent, seed %llu\n", report.matches,
                static_cast<unsigned long long>(report.seed));
    std::printf("%-14s %6s %5s %6s %6s %7s %7s | %-17s | %-17s | %7s %5s %4s\n", "opponent",
                "win %", "+-se", "step", "kicks", "seconds", "median", "user lost: out/net/miss",
                "opp. lost: out/net/miss", "special", "prize", "slow");
    const RosterRow* previous = nullptr;
    for (const RosterRow& row : report.roster) {
        // At least 1, so that a row without points shows zeros instead of dividing by zero. 12
        // points of 80 show as 15.0.
        const double points = std::max(row.points, 1);
        auto share = [&](int n) { return 100.0 * n / points; };
        // Stays empty for the first row, which has none before it; after that, 48.0 followed by
        // 41.5 prints as -6.5.
        char step[16] = "";
        if (previous) {
            std::snprintf(step, sizeof step, "%+.1f",
                          row.wins.percent() - previous->wins.percent());
        }
        std::printf(
            "%-14s %6.1f %5.1f %6s %6.2f %7.1f %7.1f | %5.1f %5.1f %5.1f%%   | %5.1f %5.1f %5.1f%% "
            "  | "
            "%6.1f%% %5d %4.2f\n",
            row.opponent.c_str(), row.wins.percent(), row.wins.standardError(), step,
            row.kicksPerRally, row.meanSeconds, row.medianSeconds, share(row.lostByPlayer.out),
            share(row.lostByPlayer.net), share(row.lostByPlayer.missed), share(row.lostByEnemy.out),
            share(row.lostByEnemy.net), share(row.lostByEnemy.missed), share(row.specialPoints),
            row.prize, row.slowMotion);
        previous = &row;
    }
}

void PrintUpgrades(const BalanceReport& report) {
    if (report.upgrades.empty()) {
        return;
    }
    std::printf("\nUpgrades against %s: every level 1 %.1f%% +-%.1f\n",
                report.upgradeOpponent.c_str(), report.upgradeBaseline.percent(),
                report.upgradeBaseline.standardError());
    for (const UpgradeRow& row : report.upgrades) {
        // The figure in brackets is a difference in percentage points: 55.0 against a baseline of
        // 48.0 prints as +7.0.
        std::printf("  %-9s level %-3d %5.1f%% +-%.1f  (%+.1f)\n", row.upgrade.c_str(), row.level,
                    row.wins.percent(), row.wins.standardError(),
                    row.wins.percent() - report.upgradeBaseline.percent());
    }
}

// The passes one a line, except the repeats of the last tournament after its first pass, which
// are summed up in one line (the JSON keeps each).
void PrintPasses(const std::vector<LadderPass>& passes) {
    std::printf("%-7s %-10s %7s %7s %7s %7s %7s\n", "pass", "tournament", "matches", "retries",
                "prizes", "pickups", "bonus");
    // The tournament of the final pass is the one whose repeats are summed up. With completed
    // passes through 0, 1, 2, 2, 2 it is 2: the loop prints three lines and stops at shown = 3,
    // and the other two are averaged below as passes 4-5.
    const int last = passes.empty() ? 0 : passes.back().tournament;
    std::size_t shown = 0;
    for (bool seenLast = false; shown < passes.size(); ++shown) {
        const LadderPass& pass = passes[shown];
        if (pass.tournament == last && seenLast && pass.completed) {
            break;
        }
        seenLast = seenLast || pass.tournament == last;
        std::printf("%-7zu %-10d %7d %7d %7d %7d %7d%s\n", shown + 1, pass.tournament, pass.matches,
                    pass.retries, pass.prizes, pass.pickups, pass.bonus,
                    pass.completed ? "" : "  (not completed)");
    }
    LadderPass sum;
    int repeats = 0;
    for (std::size_t i = shown; i < passes.size(); ++i) {
        // A pass cut short by the end of the run is left out, as its partial sums would distort
        // the mean of the full ones.
        if (passes[i].completed) {
            ++repeats;
            sum.matches += passes[i].matches;
            sum.retries += passes[i].retries;
            sum.prizes += passes[i].prizes;
            sum.pickups += passes[i].pickups;
            sum.bonus += passes[i].bonus;
        }
    }
    if (repeats > 0) {
        std::printf("%zu-%-4zu %-10d %7.1f %7.1f %7.0f %7.0f %7.0f  (mean of %d repeats)\n",
                    shown + 1, shown + repeats, last, 1.0 * sum.matches / repeats,
                    1.0 * sum.retries / repeats, 1.0 * sum.prizes / repeats,
                    1.0 * sum.pickups / repeats, 1.0 * sum.bonus / repeats, repeats);
    }
    // The unfinished final pass gets a line here only if the loop above stopped before it. With 0,
    // 1, 2, 2 and an open 2, shown is 3 and repeats is 1, so 4 < 5 and it is printed as pass 5. If
    // the loop has printed it already, shown equals the size and nothing is repeated.
    if (!passes.empty() && !passes.back().completed && shown + repeats < passes.size()) {
        const LadderPass& open = passes.back();
        std::printf("%-7zu %-10d %7d %7d %7d %7d %7d  (not completed)\n", passes.size(),
                    open.tournament, open.matches, open.retries, open.prizes, open.pickups,
                    open.bonus);
    }
}

void PrintLadder(const LadderRun& run) {
    std::printf("\nLadder from a fresh store: %d matches\n", run.played);
    PrintPasses(run.passes);
    std::printf("\nAffordable after match (upgrade levels):\n");
    std::map<std::string, std::string> byUpgrade;
    for (const Affordable& a : run.upgrades) {
        std::string& line = byUpgrade[a.name];
        // Gathers an upgrade's levels in one line, and the map orders the lines by name. Level 2
        // covered after match 3 and level 3 not at all gives " L2:3 L3:-".
        line += " L" + std::to_string(a.level) + ":" + Cell(a.match);
    }
    for (const auto& [name, line] : byUpgrade) {
        std::printf("  %-9s%s\n", name.c_str(), line.c_str());
    }
    std::printf("Affordable after match (shop items):\n");
    for (const Affordable& a : run.items) {
        std::printf("  %-20s %6d coins  %s\n", a.name.c_str(), a.price, Cell(a.match).c_str());
    }
    if (!run.lockedItems.empty()) {
        std::string names;
        for (const std::string& id : run.lockedItems) {
            names += (names.empty() ? "" : ", ") + id;
        }
        std::printf("Locked, never had: %s\n", names.c_str());
    }
    if (run.failure) {
        std::printf("The ladder stopped: %s\n", run.failure->c_str());
    }
}

}  // namespace

double WinRate::percent() const {
    return matches > 0 ? 100.0 * won / matches : 0;
}

double WinRate::standardError() const {
    if (matches <= 0) {
        return 0;
    }
    const double p = static_cast<double>(won) / matches;
    // The binomial standard error in percentage points: 60 wins of 100 give 100 * sqrt(0.6 * 0.4 /
    // 100), about 4.9. It is 0 when all matches or none are won, and the chart's bar then has no
    // height.
    return 100.0 * std::sqrt(p * (1 - p) / matches);
}

BalanceReport PlayBalance(std::shared_ptr<GameAssets> assets,
                          const platform::EngineOptions& engineOptions,
                          const BalanceOptions& options) {
    BalanceReport report;
    report.seed = options.seed;
    report.matches = options.matches;
    BalancePlayer player(assets, engineOptions, options);
    player.PlayRoster(report);
    // The order is fixed, as PlayUpgrades reads the rows PlayRoster left. The ladder comes last
    // and keeps its failure to itself, so it does not need a check after it.
    if (!report.failure) {
        player.PlayUpgrades(report);
    }
    if (!report.failure) {
        player.PlayLadder(report);
    }
    return report;
}

nlohmann::ordered_json ToJson(const BalanceReport& report) {
    nlohmann::ordered_json out;
    out["seed"] = report.seed;
    out["matchesPerOpponent"] = report.matches;
    out["roster"] = nlohmann::ordered_json::array();
    for (const RosterRow& row : report.roster) {
        nlohmann::ordered_json entry{{"opponent", row.opponent}, {"prize", row.prize}};
        AddWins(entry, row.wins);
        entry["kicksPerRally"] = row.kicksPerRally;
        entry["matchSeconds"] = {{"mean", row.meanSeconds}, {"median", row.medianSeconds}};
        entry["points"] = row.points;
        entry["lostByUser"] = ToJson(row.lostByPlayer);
        entry["lostByOpponent"] = ToJson(row.lostByEnemy);
        entry["specialKick"] = row.specialPoints;
        entry["tournamentsWon"] = row.tournamentsWon;
        entry["slowMotion"] = std::round(row.slowMotion * 1000.0) / 1000.0;
        out["roster"].push_back(std::move(entry));
    }
    nlohmann::ordered_json upgrades;
    // The block is written even if no upgrade was played, with an empty list of levels, so the
    // document keeps its shape.
    upgrades["opponent"] = report.upgradeOpponent;
    upgrades["baseline"] = ToJson(report.upgradeBaseline);
    upgrades["levels"] = nlohmann::ordered_json::array();
    for (const UpgradeRow& row : report.upgrades) {
        nlohmann::ordered_json entry{{"upgrade", row.upgrade}, {"level", row.level}};
        AddWins(entry, row.wins);
        entry["change"] = row.wins.percent() - report.upgradeBaseline.percent();
        upgrades["levels"].push_back(std::move(entry));
    }
    out["upgrades"] = std::move(upgrades);

    const LadderRun& run = report.ladder;
    nlohmann::ordered_json ladder;
    ladder["matches"] = run.played;
    ladder["tournaments"] = nlohmann::ordered_json::array();
    for (const LadderPass& pass : run.passes) {
        ladder["tournaments"].push_back(
            {{"tournament", pass.tournament},
             {"matches", pass.matches},
             {"retries", pass.retries},
             {"completed", pass.completed},
             {"coins",
              {{"prizes", pass.prizes}, {"pickups", pass.pickups}, {"bonus", pass.bonus}}}});
    }
    ladder["balance"] = run.balance;
    nlohmann::ordered_json affordable;
    affordable["upgrades"] = nlohmann::ordered_json::array();
    for (const Affordable& a : run.upgrades) {
        affordable["upgrades"].push_back(ToJson(a));
    }
    affordable["items"] = nlohmann::ordered_json::array();
    for (const Affordable& a : run.items) {
        affordable["items"].push_back(ToJson(a));
    }
    affordable["locked"] = run.lockedItems;
    ladder["affordable"] = std::move(affordable);
    ladder["failure"] = run.failure ? nlohmann::ordered_json(*run.failure) : nullptr;
    out["ladder"] = std::move(ladder);
    // Kept apart from the ladder's own failure above: this one names the match and the opponent of
    // a roster or upgrade series.
    out["failure"] = nullptr;
    if (report.failure) {
        out["failure"] = {{"match", report.failure->match},
                          {"opponent", report.failure->opponent},
                          {"reason", report.failure->reason}};
    }
    return out;
}

void PrintBalance(const BalanceReport& report) {
    PrintRoster(report);
    PrintUpgrades(report);
    PrintLadder(report.ladder);
    if (report.failure) {
        std::printf("match %d against %s failed: %s\n", report.failure->match,
                    report.failure->opponent.c_str(), report.failure->reason.c_str());
    }
}

int RunBalance(std::shared_ptr<GameAssets> assets, const platform::EngineOptions& engineOptions,
               const BalanceOptions& options) {
    BalanceReport report = PlayBalance(std::move(assets), engineOptions, options);
    if (options.json) {
        std::printf("%s\n", ToJson(report).dump().c_str());
    } else {
        PrintBalance(report);
    }
    // Flushed before anything goes to standard error, so that the report comes first when both end
    // up in the same place.
    std::fflush(stdout);
    int status = report.failure || report.ladder.failure ? 1 : 0;
    if (report.ladder.failure) {
        std::fprintf(stderr, "kickrally: the ladder run failed: %s\n",
                     report.ladder.failure->c_str());
    }
    if (!options.chart.empty()) {
        std::ofstream file(options.chart);
        // Drawn after a failure too, from whatever rows and balances there are.
        file << BalanceChart(report);
        // One test covers a file that did not open, a failed write and a failed flush, since each
        // leaves the stream in a failed state. The report has been printed by then, so only the
        // status changes.
        if (!file.flush()) {
            std::fprintf(stderr, "kickrally: the chart could not be written to %s\n",
                         options.chart.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace kickrally
