#include "autoplay/autoplay.hpp"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "autoplay/scripted_user.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "progression/match_launcher.hpp"

namespace kickrally {
namespace {

// A match must end within ten minutes of game time.
constexpr float kMatchTimeLimit = 600;
// Real seconds the finished match plays on, as it does behind the end-of-match screen, so that
// the last point's closing steps (the time scale easing back from slow motion) are done before
// the next match's characters take the time scale they find as the normal one.
constexpr double kEndOfMatchPause = 1;

// Counts a match's kicks, rallies and points from the match events.
class MatchRecorder : public platform::Component {
  public:
    MatchReport report;
    bool finished = false;

    void Awake() override {
        GlobalManager::onPlayerHitBall.Insert(Bind(this, &MatchRecorder::OnPlayerKick), this, 0);
        GlobalManager::onEnemyHitBall += Bind(this, &MatchRecorder::OnEnemyKick);
        GlobalManager::onPlayerScore += Bind(this, &MatchRecorder::OnPlayerPoint);
        GlobalManager::onEnemyScore += Bind(this, &MatchRecorder::OnEnemyPoint);
        GlobalManager::onPlayerWin += Bind(this, &MatchRecorder::OnWin);
        GlobalManager::onPlayerLose += Bind(this, &MatchRecorder::OnLose);
    }

    void OnDestroy() override {
        GlobalManager::onEnemyHitBall -= Bind(this, &MatchRecorder::OnEnemyKick);
        GlobalManager::onPlayerScore -= Bind(this, &MatchRecorder::OnPlayerPoint);
        GlobalManager::onEnemyScore -= Bind(this, &MatchRecorder::OnEnemyPoint);
        GlobalManager::onPlayerWin -= Bind(this, &MatchRecorder::OnWin);
        GlobalManager::onPlayerLose -= Bind(this, &MatchRecorder::OnLose);
    }

  private:
    void OnPlayerKick(Vec2, float) {
        ++report.playerKicks;
        ++rallyKicks_;
    }
    void OnEnemyKick(Vec2, float) {
        ++report.enemyKicks;
        ++rallyKicks_;
    }
    void EndRally() {
        ++report.rallies;
        report.longestRally = std::max(report.longestRally, rallyKicks_);
        rallyKicks_ = 0;
    }
    void OnPlayerPoint(bool) {
        ++report.playerScore;
        EndRally();
    }
    void OnEnemyPoint(bool) {
        ++report.enemyScore;
        EndRally();
    }
    void OnWin() {
        report.playerWon = true;
        finished = true;
    }
    void OnLose() { finished = true; }

    int rallyKicks_ = 0;
};

void ShowProgress(int done, int total) {
    constexpr int kWidth = 30;
    int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "##############################",
                 kWidth - filled, "", done, total);
    if (done == total) {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

nlohmann::ordered_json ToJson(const MatchReport& r) {
    nlohmann::ordered_json match;
    match["opponent"] = r.opponent;
    match["playerScore"] = r.playerScore;
    match["enemyScore"] = r.enemyScore;
    match["winner"] = r.playerWon ? "player" : "enemy";
    match["rallies"] = r.rallies;
    match["playerKicks"] = r.playerKicks;
    match["enemyKicks"] = r.enemyKicks;
    match["longestRally"] = r.longestRally;
    return match;
}

}  // namespace

std::optional<MatchReport> PlayMatch(platform::Engine& engine, CharacterConfig& opponent,
                                     std::string& failure) {
    MatchLauncher::Launch(opponent);
    auto& recorder = engine.CreateObject("MatchRecorder").AddComponent<MatchRecorder>();
    engine.CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    recorder.report.opponent = opponent.name();
    const float start = engine.clock().time();
    while (!recorder.finished) {
        engine.Frame();
        platform::SceneObject* ball = engine.Find("Ball");
        if (ball && !ball->position().IsFinite()) {
            failure = "the ball's position is not a finite number";
            return std::nullopt;
        }
        if (engine.clock().time() - start > kMatchTimeLimit) {
            failure = "the match against " + opponent.name() + " did not finish in time";
            return std::nullopt;
        }
    }
    engine.RunFor(kEndOfMatchPause);
    return recorder.report;
}

int RunAutoplay(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options) {
    std::vector<CharacterConfig*> opponents;
    if (!options.opponent.empty()) {
        CharacterConfig* named = assets.FindCharacter(options.opponent);
        if (!named || named == &assets.player()) {
            std::fprintf(stderr, "kickrally: no opponent named \"%s\"\n", options.opponent.c_str());
            return 2;
        }
        opponents.push_back(named);
    } else {
        for (std::size_t i = CharactersConfig::kPlayerIndex + 1;
             i < assets.characters.characters.size(); ++i) {
            opponents.push_back(&assets.characters.characters[i]);
        }
    }

    std::vector<MatchReport> reports;
    for (int i = 0; i < options.matches; ++i) {
        CharacterConfig& opponent = *opponents[i % opponents.size()];
        std::string failure;
        std::optional<MatchReport> report = PlayMatch(engine, opponent, failure);
        if (!report) {
            std::fprintf(stderr, "\nkickrally: match %d failed: %s\n", i + 1, failure.c_str());
            return 1;
        }
        reports.push_back(*report);
        if (!options.json) {
            std::printf("match %d: %s %d-%d %s, %d rallies\n", i + 1, report->opponent.c_str(),
                        report->playerScore, report->enemyScore, report->playerWon ? "won" : "lost",
                        report->rallies);
        }
        if (options.progress) {
            ShowProgress(i + 1, options.matches);
        }
    }

    int won = static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                             [](const MatchReport& r) { return r.playerWon; }));
    int kicks = 0, rallies = 0;
    for (const MatchReport& r : reports) {
        kicks += r.playerKicks + r.enemyKicks;
        rallies += r.rallies;
    }
    if (options.json) {
        nlohmann::ordered_json out;
        out["seed"] = options.seed;
        out["matches"] = nlohmann::ordered_json::array();
        for (const MatchReport& r : reports) {
            out["matches"].push_back(ToJson(r));
        }
        out["summary"] = {
            {"played", options.matches}, {"won", won}, {"lost", options.matches - won}};
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf("played %d, won %d, lost %d, %.2f kicks per rally\n", options.matches, won,
                    options.matches - won,
                    rallies > 0 ? static_cast<double>(kicks) / rallies : 0.0);
    }
    return 0;
}

}  // namespace kickrally
