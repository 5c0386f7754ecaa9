/*
 * Runs a stretch of the ladder through the engine and reports how it went. RunTournament adds the
 * LadderPlayer, starts the ladder and takes starting values of the running totals. PlayUntil then
 * steps the engine frame by frame until the player's `played` list is long enough or a check
 * fails. The differences from the starting values go into a RunSummary, which is printed as JSON
 * or text together with the match records. Place and Trophies read the game's shared state at the
 * moment of printing, so they describe the end of the run.
 */
#include "autoplay/tournament_run.hpp"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay_shopper.hpp"
#include "autoplay/kept_on_screen.hpp"
#include "autoplay/ladder_player.hpp"
#include "autoplay/match_recorder.hpp"
#include "bonus/pong_ball.hpp"
#include "economy/coins_manager.hpp"
#include "economy/upgrade_type.hpp"
#include "match/ball_behaviour.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"
#include "platform/weak_ref.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"
#include "scenes/scenes.hpp"

namespace kickrally {
namespace {

// A match, its screens included, must be over within ten minutes of game time.
constexpr float kMatchTimeLimit = 600;

// Normal leaves the switch for the shared return, so a value outside the enumerators also reads
// "normal". With no default case, a compiler can warn when a new type is not handled here.
const char* TypeName(MatchType type) {
    switch (type) {
        case MatchType::Champion:
            return "champion";
        case MatchType::Bonus:
            return "bonus";
        case MatchType::Normal:
            break;
    }
    return "normal";
}

struct RunSummary {
    int tournamentsCompleted = 0;
    int coinsEarned = 0;
    int coinsSpent = 0;
    std::vector<std::string> itemsOwned;
    // Whether each part of the first-time tutorial has been shown and done (by the end of the run).
    bool firstSwipe = false;
    bool firstReturn = false;
    long long frames = 0;  // simulated by the whole run, the screens between matches included
    // Empty when the requested matches were all recorded; otherwise the reason PlayUntil gave up.
    std::optional<std::string> failure;
};

// An id of 0 stands for no current tournament or match, so both reports can read the fields
// without a null check.
nlohmann::ordered_json Place() {
    const TournamentConfig* tournament = LevelManager::currentTournament;
    const MatchConfig* match = LevelManager::currentMatch;
    return {{"tournament", tournament ? tournament->tournamentId : 0},
            {"match", match ? match->matchId : 0}};
}

// Times each trophy has been won, by id.
nlohmann::ordered_json Trophies() {
    // Starting from an explicit object makes an empty result print as {} and not null.
    nlohmann::ordered_json won = nlohmann::ordered_json::object();
    // The list comes from whoever subscribes to getTrophies, and the result is dereferenced at
    // once, so the call is made only when there is someone to answer it.
    if (TrophiesController::getTrophies.HasSubscribers()) {
        for (const Trophy& trophy : *TrophiesController::getTrophies()) {
            won[std::to_string(trophy.id)] = trophy.quantityWon;
        }
    }
    return won;
}

// An upgrade with no stored level is reported as level 1.
nlohmann::ordered_json Upgrades(platform::Engine& engine) {
    const platform::SettingsStore& store = engine.settings();
    return {{"speed", store.GetInt(UpgradeLevelKey(UpgradeType::Speed), 1)},
            {"strength", store.GetInt(UpgradeLevelKey(UpgradeType::Strength), 1)},
            {"special", store.GetInt(UpgradeLevelKey(UpgradeType::Special), 1)}};
}

void PrintJson(platform::Engine& engine, const AutoplayOptions& options, const LadderPlayer& player,
               const RunSummary& summary) {
    nlohmann::ordered_json out;
    out["seed"] = options.seed;
    // Made an array up front so that a run with no recorded match prints [] and not null.
    out["matches"] = nlohmann::ordered_json::array();
    int won = 0;
    for (const LadderMatchReport& r : player.played) {
        nlohmann::ordered_json match = ToJson(r.match);
        match["tournament"] = r.tournament;
        match["match"] = r.matchId;
        match["type"] = TypeName(r.type);
        match["coins"] = r.coins;
        match["pickupCoins"] = r.pickupCoins;
        match["retry"] = r.retry;
        out["matches"].push_back(std::move(match));
        won += r.match.playerWon ? 1 : 0;
    }
    const int played = static_cast<int>(player.played.size());
    out["summary"] = {
        {"played", played},
        {"won", won},
        {"lost", played - won},
        {"frames", summary.frames},
        {"tournamentsCompleted", summary.tournamentsCompleted},
        {"coinsEarned", summary.coinsEarned},
        {"coinsSpent", summary.coinsSpent},
        {"itemsOwned", summary.itemsOwned},
        {"place", Place()},
        {"tutorial", {{"firstSwipe", summary.firstSwipe}, {"firstReturn", summary.firstReturn}}},
        {"trophies", Trophies()},
        {"upgrades", Upgrades(engine)}};
    // The key is present on success too, as null, so a reader of the JSON can test it directly.
    out["failure"] = nullptr;
    if (summary.failure) {
        // Numbered one past the recorded matches: with 4 in `played`, the failure is reported for
        // match 5.
        out["failure"] = {{"match", played + 1}, {"reason", *summary.failure}};
    }
    std::printf("%s\n", out.dump().c_str());
}

void PrintText(const LadderPlayer& player, const RunSummary& summary) {
    int number = 0, won = 0;
    for (const LadderMatchReport& r : player.played) {
        std::printf("match %d: tournament %d match %d (%s%s) %s %d-%d %s, %d coins\n", ++number,
                    r.tournament, r.matchId, TypeName(r.type), r.retry ? ", retry" : "",
                    r.match.opponent.c_str(), r.match.playerScore, r.match.enemyScore,
                    r.match.playerWon ? "won" : "lost", r.coins);
        won += r.match.playerWon ? 1 : 0;
    }
    if (summary.failure) {
        std::printf("match %d failed: %s\n", number + 1, summary.failure->c_str());
    }
    nlohmann::ordered_json place = Place();
    std::printf(
        "played %d, won %d, %d tournaments completed, %d coins earned, now at tournament "
        "%d match %d\n",
        number, won, summary.tournamentsCompleted, summary.coinsEarned,
        place["tournament"].get<int>(), place["match"].get<int>());
}

// The scene's ball while it is shown: its behaviour is found once a scene, shown or hidden, and
// kept, instead of the scene being searched for the ball every frame.
platform::SceneObject* ShownBall(const platform::Engine& engine,
                                 platform::WeakRef<platform::Component>& kept) {
    // The reference goes empty when its component is destroyed, which starts a new search. The
    // match ball is tried first, then the bonus stage's. While neither is found, both searches run
    // again on the next call.
    if (!kept) {
        kept = KeepFirst<BallBehaviour>(engine);
    }
    if (!kept) {
        kept = KeepFirst<PongBall>(engine);
    }
    platform::Component* ball = OnScreen(kept);
    return ball ? &ball->gameObject() : nullptr;
}

}  // namespace

// `count` is a total that includes matches already in `player.played`: with 3 recorded and a count
// of 5, two more are played. If the total is already reached, it returns without running a frame.
std::optional<std::string> PlayUntil(platform::Engine& engine, LadderPlayer& player,
                                     std::size_t count, const std::function<void()>& afterEach) {
    platform::WeakRef<platform::Component> keptBall;
    // Starting `seen` at the present size keeps `afterEach` from being called for matches recorded
    // before this call.
    for (std::size_t seen = player.played.size(); player.played.size() < count;) {
        engine.Frame();
        // Comes before the checks below, so a match recorded in this frame still gets its callback
        // when one of them ends the run.
        if (afterEach && player.played.size() > seen) {
            ++seen;
            afterEach();
        }
        platform::SceneObject* ball = ShownBall(engine, keptBall);
        if (ball && !ball->position().IsFinite()) {
            return "the ball's position is not a finite number";
        }
        if (player.timeInScene() > kMatchTimeLimit) {
            return "the match did not finish in time";
        }
    }
    return std::nullopt;
}

int RunTournament(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options) {
    auto& player =
        engine.CreateObject("LadderPlayer").AddComponentWith<LadderPlayer>([&](LadderPlayer& p) {
            p.buyUpgrades = options.buyUpgrades;
            p.thumbSeed = options.seed;
        });
    // Taken before the ladder starts, so the frame run just below counts towards the summary's
    // frames.
    const std::int64_t firstFrame = engine.clock().frameCount();
    StartLadder(engine, assets);
    engine.Frame();
    // These totals can already hold earlier progress, so the summary reports only their change
    // from here on. Whatever the first frame altered is left out.
    const int tournamentsBefore = LevelManager::tournamentsWon;
    const int coinsBefore = CoinsManager::currentCoins();
    const int earnedBefore = CoinsManager::TotalCoinsEarned();

    RunSummary summary;
    // `options.matches` must not be negative, since the cast to an unsigned type would turn it
    // into a huge target.
    summary.failure = PlayUntil(engine, player, static_cast<std::size_t>(options.matches), nullptr);
    summary.frames = engine.clock().frameCount() - firstFrame;
    summary.tournamentsCompleted = LevelManager::tournamentsWon - tournamentsBefore;
    // Earned, not the change of the balance: the upgrades and items bought on the way are spent
    // from it.
    summary.coinsEarned = CoinsManager::TotalCoinsEarned() - earnedBefore;
    // What was earned but is missing from the balance was spent: 500 earned while the balance went
    // from 200 to 260 gives 500 - 60 = 440.
    summary.coinsSpent = summary.coinsEarned - (CoinsManager::currentCoins() - coinsBefore);
    summary.itemsOwned = AutoplayShopper::ItemsOwned(engine);
    // A key that was never stored reads as 0, so the step counts as not done.
    summary.firstSwipe = engine.settings().GetInt(TutorialManager::kFirstSwipeKey, 0) == 1;
    summary.firstReturn = engine.settings().GetInt(TutorialManager::kFirstReturnKey, 0) == 1;
    // The report is printed before the failure is handled, so the matches finished until then are
    // still shown.
    if (options.json) {
        PrintJson(engine, options, player, summary);
    } else {
        PrintText(player, summary);
    }
    if (summary.failure) {
        // Goes to stderr so that stdout holds nothing but the report and stays parseable as JSON.
        std::fprintf(stderr, "kickrally: match %zu of the ladder failed: %s\n",
                     player.played.size() + 1, summary.failure->c_str());
        return 1;
    }
    return 0;
}

}  // namespace kickrally
