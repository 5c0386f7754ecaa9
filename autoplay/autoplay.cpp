/*
 * Plays matches or bonus stages one after another on a single engine and turns them into a report
 * and an exit status. Each one is launched, gets a recorder and a scripted user as new objects,
 * and is then run frame by frame until the recorder says it is finished or a limit is broken.
 * RunAutoplay drives this loop, collects the reports and stops at the first failure; ReportRun
 * then prints the totals as text or JSON. The report goes to standard output, the progress bar and
 * the failure lines to standard error, so that they do not mix.
 */
#include "autoplay/autoplay.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/match_recorder.hpp"
#include "autoplay/scripted_user.hpp"
#include "bonus/pong_controller.hpp"
#include "bonus/pong_launcher.hpp"
#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progression/single_match.hpp"

namespace kickrally {
namespace {

// A match must end within ten minutes of game time.
constexpr float kMatchTimeLimit = 600;
// Real seconds the finished match plays on, as it does behind the end-of-match screen, so that
// the last point's closing steps (the time scale easing back from slow motion) are done before
// the next match's characters take the time scale they find as the normal one.
constexpr double kEndOfMatchPause = 1;

// Follows a bonus stage: its tally at the end, and the move on once its coins are collected.
class BonusRecorder : public platform::Component {
  public:
    MatchReport report;
    bool finished = false;

    void Awake() override {
        report.bonus = true;
        report.opponent = "bonus";
        PongController::onGameEnd += Bind(this, &BonusRecorder::OnGameEnd);
        GlobalManager::startNextMatch += Bind(this, &BonusRecorder::OnNextMatch);
    }

    // The events are static and outlive this component, so a handler left bound would be called on
    // a destroyed object in the next stage.
    void OnDestroy() override {
        PongController::onGameEnd -= Bind(this, &BonusRecorder::OnGameEnd);
        GlobalManager::startNextMatch -= Bind(this, &BonusRecorder::OnNextMatch);
    }

  private:
    void OnGameEnd(PongController::Tally hits, int missed, int, bool) {
        // A bonus stage cannot be lost here, so it counts as won in the summary whatever was hit.
        report.playerWon = true;
        for (const auto& [type, count] : hits) {
            report.barrelsHit += count;
        }
        report.misses = missed;
        // With a tally of 3 and 2 barrels and 4 misses, barrelsHit is 5 and playerKicks 9.
        report.playerKicks = report.barrelsHit + missed;
    }
    // The end is taken from this later event and not from OnGameEnd, because PlayBonusStage reads
    // the coins as soon as its loop ends.
    void OnNextMatch() { finished = true; }
};

}  // namespace

// The progress bar lives on standard error's last line: it is wiped before a match's line is
// printed and drawn again after it, so the two never share a line.
void ShowProgress(int done, int total) {
    constexpr int kWidth = 30;
    // Integer division rounds down, so the bar fills only once done reaches total: 7 of 20 gives
    // 210 / 20 = 10 marks and 20 spaces. A total of 0 shows a full bar instead of dividing by
    // zero.
    int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "##############################",
                 kWidth - filled, "", done, total);
    std::fflush(stderr);
}

void WipeProgress() {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

std::optional<MatchReport> PlayBonusStage(platform::Engine& engine, std::string& failure) {
    // Read before the launch, so that the difference taken at the end is what this stage paid.
    const int coinsBefore = CoinsManager::currentCoins();
    PongLauncher::Launch();
    auto& recorder = engine.CreateObject("BonusRecorder").AddComponent<BonusRecorder>();
    engine.CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    const float start = engine.clock().time();
    const std::int64_t firstFrame = engine.clock().frameCount();
    while (!recorder.finished) {
        engine.Frame();
        // The limit is in game time from the engine's clock and is checked after each frame, so a
        // stage whose closing event never comes still ends.
        if (engine.clock().time() - start > kMatchTimeLimit) {
            failure = "the bonus stage did not finish in time";
            return std::nullopt;
        }
    }
    recorder.report.frames = static_cast<int>(engine.clock().frameCount() - firstFrame);
    recorder.report.coins = CoinsManager::currentCoins() - coinsBefore;
    return recorder.report;
}

std::optional<MatchReport> PlayMatch(platform::Engine& engine, CharacterConfig& opponent,
                                     std::string& failure, std::uint64_t thumbSeed) {
    SingleMatch::Launch(opponent);
    auto& recorder = engine.CreateObject("MatchRecorder").AddComponent<MatchRecorder>();
    auto& user = engine.CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    user.SeedThumb(thumbSeed);
    recorder.report.opponent = opponent.name();
    const float start = engine.clock().time();
    const std::int64_t firstFrame = engine.clock().frameCount();
    while (!recorder.finished) {
        engine.Frame();
        // The ball is asked for anew each frame, as there may be none at the moment. Its position
        // is checked before the time limit, so that a broken value is reported as such and not as
        // a match that took too long.
        platform::SceneObject* ball = user.Ball();
        if (ball && !ball->position().IsFinite()) {
            failure = "the ball's position is not a finite number";
            return std::nullopt;
        }
        if (engine.clock().time() - start > kMatchTimeLimit) {
            failure = "the match against " + opponent.name() + " did not finish in time";
            return std::nullopt;
        }
    }
    // The recorder is read again after the pause, so its object must live through it.
    engine.RunFor(kEndOfMatchPause);
    recorder.report.frames = static_cast<int>(engine.clock().frameCount() - firstFrame);
    return recorder.report;
}

std::vector<CharacterConfig*> Opponents(GameAssets& assets, const std::string& name) {
    if (!name.empty()) {
        CharacterConfig* named = assets.FindOpponent(name);
        return named ? std::vector<CharacterConfig*>{named} : std::vector<CharacterConfig*>{};
    }
    std::vector<CharacterConfig*> opponents;
    // Entries up to kPlayerIndex are left out. The pointers lead into the assets' own vector,
    // which must not be resized while the list is in use.
    for (std::size_t i = CharactersConfig::kPlayerIndex + 1;
         i < assets.characters.characters.size(); ++i) {
        opponents.push_back(&assets.characters.characters[i]);
    }
    return opponents;
}

void PrintMatch(int number, const MatchReport& r) {
    if (r.bonus) {
        std::printf("match %d: bonus stage, %d barrels hit, %d missed, %d coins\n", number,
                    r.barrelsHit, r.misses, r.coins);
        std::fflush(stdout);
        return;
    }
    std::printf("match %d: %s %d-%d %s, %d rallies\n", number, r.opponent.c_str(), r.playerScore,
                r.enemyScore, r.playerWon ? "won" : "lost", r.rallies);
    std::fflush(stdout);
}

namespace {

void PrintJson(const AutoplayOptions& options, const std::vector<MatchReport>& reports, int won,
               const std::optional<MatchFailure>& failure) {
    nlohmann::ordered_json out;
    out["seed"] = options.seed;
    out["matches"] = nlohmann::ordered_json::array();
    for (const MatchReport& r : reports) {
        out["matches"].push_back(ToJson(r));
    }
    // A failed match has no report and is in neither count: 5 played and 3 won gives 2 lost.
    const int played = static_cast<int>(reports.size());
    long long frames = 0;
    for (const MatchReport& r : reports) {
        frames += r.frames;
    }
    out["summary"] = {{"played", played}, {"won", won}, {"lost", played - won}, {"frames", frames}};
    // The key is always present, null after a run without failure, so a reader need not check that
    // it exists.
    out["failure"] = nullptr;
    if (failure) {
        out["failure"] = {{"match", failure->match},
                          {"opponent", failure->opponent},
                          {"reason", failure->reason}};
        if (!failure->replay.empty()) {
            out["failure"]["replay"] = failure->replay;
        }
    }
    std::printf("%s\n", out.dump().c_str());
}

void PrintText(const AutoplayOptions& options, const std::vector<MatchReport>& reports, int won,
               const std::optional<MatchFailure>& failure) {
    int kicks = 0, rallies = 0;
    for (const MatchReport& r : reports) {
        kicks += r.playerKicks + r.enemyKicks;
        rallies += r.rallies;
    }
    if (failure) {
        std::printf("match %d: %s failed: %s\n", failure->match, failure->opponent.c_str(),
                    failure->reason.c_str());
        if (!failure->replay.empty()) {
            std::printf("match %d's replay: %s\n", failure->match, failure->replay.c_str());
        }
    }
    const int played = static_cast<int>(reports.size());
    // Kicks per rally is taken over the whole run: 42 kicks in 10 rallies print as 4.20. Bonus
    // stages record no rallies, so a run of them prints 0.00.
    std::printf("played %d, won %d, lost %d, %.2f kicks per rally, seed %llu\n", played, won,
                played - won, rallies > 0 ? static_cast<double>(kicks) / rallies : 0.0,
                static_cast<unsigned long long>(options.seed));
}

}  // namespace

int RunAutoplay(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options) {
    std::vector<CharacterConfig*> opponents = Opponents(assets, options.opponent);
    if (opponents.empty()) {
        std::fprintf(stderr, "kickrally: %s\n", assets.UnknownOpponent(options.opponent).c_str());
        return 2;
    }

    if (options.progress) {
        // Log lines can share the terminal with the bar, so the log wipes it before each of them.
        // The hook is removed after the loop, when no bar is left.
        platform::Log::SetBeforeConsoleLine(WipeProgress);
    }
    std::vector<MatchReport> reports;
    std::optional<MatchFailure> failure;
    for (int i = 0; i < options.matches && !failure; ++i) {
        // The roster repeats when there are more matches than opponents: with 3 opponents, match 5
        // has i = 4 and takes index 1.
        CharacterConfig& opponent = *opponents[i % opponents.size()];
        std::string reason;
        std::optional<MatchReport> report =
            options.bonus ? PlayBonusStage(engine, reason) : PlayMatch(engine, opponent, reason);
        if (options.progress) {
            WipeProgress();
        }
        if (!report) {
            failure = MatchFailure{i + 1, options.bonus ? "bonus" : opponent.name(), reason, {}};
            std::fprintf(stderr, "kickrally: match %d failed: %s\n", i + 1, reason.c_str());
            break;
        }
        reports.push_back(*report);
        if (!options.json) {
            PrintMatch(i + 1, *report);
        }
        // No bar is drawn after the last match, since nothing would wipe it before the summary.
        if (options.progress && i + 1 < options.matches) {
            ShowProgress(i + 1, options.matches);
        }
    }

    platform::Log::SetBeforeConsoleLine(nullptr);
    return ReportRun(options, reports, failure);
}

int ReportRun(const AutoplayOptions& options, const std::vector<MatchReport>& reports,
              const std::optional<MatchFailure>& failure) {
    int won = static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                             [](const MatchReport& r) { return r.playerWon; }));
    if (options.json) {
        PrintJson(options, reports, won, failure);
    } else {
        PrintText(options, reports, won, failure);
    }
    // Lost matches do not change the status; the 2 for an unknown name is returned by RunAutoplay
    // before it gets here.
    return failure ? 1 : 0;
}

}  // namespace kickrally
