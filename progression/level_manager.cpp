#include "progression/level_manager.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "foundation/extension_methods.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/splash_screen_controller.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/clock.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "progression/pending_reward.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {
namespace {

// The load has done all but the activation once its progress reaches this.
constexpr float kActivationProgress = 0.89f;

}  // namespace

void LevelManager::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    LoadData();
    GlobalManager::onPlayerWin += Bind(this, &LevelManager::GetNextLevelInfo);
    GlobalManager::startNextMatch += Bind(this, &LevelManager::StartNextLevel);
    GlobalManager::retry += Bind(this, &LevelManager::Retry);
    // Leaving a match from the pause reloads it: its start screen comes first.
    PauseMenu::onQuitToStartScreen += Bind(this, &LevelManager::StartNextLevel);
}

void LevelManager::Start() {
    sceneLoadedListener_ =
        engine().scenes().SubscribeLoaded([this](const std::string&) { OnLoadScene(); });
    PendingReward::PayLeftovers();
    ChangeMatch(true);
    // Behind the splash the first match loads once its logos are done, under its fade-out.
    if (SplashScreenController::instance) {
        SplashScreenController::instance->startingLoad = [this] { StartNextLevel(); };
    } else {
        StartNextLevel();
    }
    if (InputManager::setEnable.HasSubscribers()) {
        InputManager::setEnable.Raise(true);
    }
}

void LevelManager::OnDestroy() {
    if (instance != this) {
        return;
    }
    instance = nullptr;
    engine().scenes().UnsubscribeLoaded(sceneLoadedListener_);
    GlobalManager::onPlayerWin -= Bind(this, &LevelManager::GetNextLevelInfo);
    GlobalManager::startNextMatch -= Bind(this, &LevelManager::StartNextLevel);
    GlobalManager::retry -= Bind(this, &LevelManager::Retry);
    PauseMenu::onQuitToStartScreen -= Bind(this, &LevelManager::StartNextLevel);
}

void LevelManager::ChangeMatch(bool loading) {
    previousMatch = currentMatch;
    currentMatch = NextMatch(loading);
    SaveData();
    onSetNextMatch.Raise(currentMatch);
}

MatchConfig* LevelManager::NextMatch(bool loading) {
    if (!loading) {
        Count(lastMatchId);
    }
    if (currentMatchesQueue.empty()) {
        if (!loading) {
            Count(lastTournamentId);
            Count(tournamentsWon);
        }
        currentTournament = NextTournament(loading);
        if (loading) {
            KeepPlaceInLadder();
        }
        for (MatchConfig& match : currentTournament->matches) {
            if (match.matchId >= lastMatchId) {
                currentMatchesQueue.push_back(&match);
            }
        }
        onBeginNewTournament.Raise(currentTournament);
    }
    MatchConfig* next = currentMatchesQueue.front();
    currentMatchesQueue.pop_front();
    return next;
}

TournamentConfig* LevelManager::NextTournament(bool loading) {
    if (!loading) {
        lastMatchId = 0;
    }
    if (currentTournamentsQueue.empty()) {
        for (TournamentConfig& tournament : tournamentsConfig->tournaments) {
            if (tournament.tournamentId >= lastTournamentId) {
                currentTournamentsQueue.push_back(&tournament);
            }
        }
        // The whole ladder is behind the user: its last tournament is played again, for a
        // trophy drawn at random.
        if (currentTournamentsQueue.empty()) {
            TournamentConfig& last = tournamentsConfig->tournaments.back();
            DrawTrophy(last);
            currentTournamentsQueue.push_back(&last);
        }
    }
    TournamentConfig* next = currentTournamentsQueue.front();
    currentTournamentsQueue.pop_front();
    return next;
}

// A stored place from a longer ladder (the designers have since shortened a tournament) would
// leave no match to play: the user goes on at the tournament's last match instead.
void LevelManager::KeepPlaceInLadder() {
    int matches = static_cast<int>(currentTournament->matches.size());
    if (lastMatchId >= matches) {
        platform::Log::Warning(
            "[LevelManager] The stored \"matchId\" " + std::to_string(lastMatchId) +
            " is past the last match of tournament " +
            std::to_string(currentTournament->tournamentId) + "; going on at its last match");
        lastMatchId = matches - 1;
    }
}

// The draw changes the tournament in memory only; the stored place does not depend on it.
void LevelManager::DrawTrophy(TournamentConfig& tournament) {
    if (!TrophiesController::getTrophies.HasSubscribers()) {
        return;
    }
    const std::vector<Trophy>* trophies = TrophiesController::getTrophies();
    if (trophies && !trophies->empty()) {
        tournament.trophy = ExtensionMethods::GetRandom(*trophies).id;
    }
}

// The ladder moves on and the reward of the win is kept in one transaction, so that the
// player never has the place without the prize (or the trophy), whenever the game is left.
void LevelManager::GetNextLevelInfo() {
    if (freeMatch) {
        return;
    }
    platform::SettingsStore& store = engine().settings();
    platform::SettingsStore::Transaction win(store);
    const MatchConfig* won = currentMatch;
    // Read before the ladder moves on: a repeated last tournament draws its next trophy then.
    const std::optional<int> trophy = won && won->type == MatchType::Champion && currentTournament
                                          ? std::optional<int>(currentTournament->trophy)
                                          : std::nullopt;
    ChangeMatch(false);
    SaveData();
    // A bonus stage pays its own coins as it ends.
    if (won && won->type != MatchType::Bonus) {
        PendingReward::Record(won->characterConfig ? won->characterConfig->coins : 0, trophy);
    }
    win.Commit();
}

// No match starts with a reward still owed: the screens have normally paid it by now, but a way
// past them (a developer aid, a quit to the start screen) pays it here.
void LevelManager::StartNextLevel() {
    PendingReward::PayCoins();
    PendingReward::PayTrophy();
    freeMatch = nullptr;
    StartRoutine(LoadScene(currentMatch->type));
}

void LevelManager::Retry() {
    GlobalManager::retrying = true;
    StartRoutine(LoadScene(freeMatch ? freeMatch->type : currentMatch->type));
}

void LevelManager::PlayFreeMatch(const MatchConfig& match, Scenes court) {
    freeMatch = &match;
    freeMatchCourt = court;
    StartRoutine(LoadScene(match.type));
}

// The counters only ever grow; one at the end of int's range stays there.
void LevelManager::Count(int& counter) {
    if (counter < std::numeric_limits<int>::max()) {
        ++counter;
    }
}

void LevelManager::LoadData() {
    const platform::SettingsStore& store = engine().settings();
    auto read = [&](const char* key) {
        int value = store.GetInt(key, 0);
        if (value < 0) {
            platform::Log::Warning(std::string("[LevelManager] The stored \"") + key + "\" " +
                                   std::to_string(value) + " is below 0; reading it as 0");
            return 0;
        }
        return value;
    };
    lastTournamentId = read("tournamentId");
    lastMatchId = read("matchId");
    tournamentsWon = read("tournamentsWon");
}

// The three keys are one place in the ladder: they are stored together or not at all.
void LevelManager::SaveData() {
    platform::SettingsStore& store = engine().settings();
    platform::SettingsStore::Transaction transaction(store);
    store.SetInt("tournamentId", lastTournamentId);
    store.SetInt("matchId", lastMatchId);
    store.SetInt("tournamentsWon", tournamentsWon);
    transaction.Commit();
    platform::Log::Info(
        "[LevelManager] Saving ==> lastTournamentId = " + std::to_string(lastTournamentId) +
        " / lastMatchId = " + std::to_string(lastMatchId) +
        " / tournamentsWon = " + std::to_string(tournamentsWon));
}

platform::Routine LevelManager::LoadScene(MatchType matchType) {
    std::string sceneName;
    switch (matchType) {
        case MatchType::Normal:
        case MatchType::Champion:
            sceneName = scenesName[freeMatch ? freeMatchCourt : currentTournament->scene];
            break;
        case MatchType::Bonus:
            sceneName = bonusSceneName;
            break;
        default:
            platform::Log::Error("Invalid match type");
            co_return;
    }
    std::shared_ptr<platform::SceneLoad> load = engine().scenes().LoadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    while (load->progress < kActivationProgress) {
        co_await platform::NextFrame{};
    }
    // The old scene's slow motion must not become the new scene's normal speed: the time scale
    // is set back once nothing of the old scene runs before the new one is built.
    co_await platform::EndOfFrame{};
    platform::Time::SetTimeScale(1);
    load->allowSceneActivation = true;
}

void LevelManager::OnLoadScene() {
    currentEnemy = freeMatch ? freeMatch->characterConfig : currentMatch->characterConfig;
    onGetEnemyConfig.Raise(currentEnemy);
    GlobalManager::setMatch.Raise();
    if (!freeMatch && currentMatch->type == MatchType::Bonus) {
        InputManager::setEnable.Raise(false);
    }
}

}  // namespace kickrally
