/*
 * Runs an endless series of launches driven by the match events. Start launches the first one;
 * after that a win or a loss schedules the next launch on a timer, while a won bonus stage waits
 * for startNextMatch instead. Only a win moves current_, so a loss repeats the same opponent.
 */
#include "progression/quick_play.hpp"

#include "autoplay/scripted_user.hpp"
#include "bonus/pong_launcher.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "progression/match_launcher.hpp"

namespace kickrally {

void QuickPlay::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    GlobalManager::onPlayerWin += Bind(this, &QuickPlay::OnWin);
    GlobalManager::onPlayerLose += Bind(this, &QuickPlay::OnLose);
    GlobalManager::startNextMatch += Bind(this, &QuickPlay::OnStartNextMatch);
}

void QuickPlay::Start() {
    LaunchCurrent();
}

void QuickPlay::OnDestroy() {
    GlobalManager::onPlayerWin -= Bind(this, &QuickPlay::OnWin);
    GlobalManager::onPlayerLose -= Bind(this, &QuickPlay::OnLose);
    GlobalManager::startNextMatch -= Bind(this, &QuickPlay::OnStartNextMatch);
}

void QuickPlay::OnWin() {
    if (bonusStage) {
        return;  // the stage's final screen moves on when its coins are collected
    }
    // Wraps at the end of the roster: with three opponents, (2 + 1) % 3 = 0. An empty roster
    // counts as one, which avoids a modulo by zero.
    current_ = (current_ + 1) % std::max<std::size_t>(opponents.size(), 1);
    TimedRoutines::DoAfterTime(
        pauseAfterMatch, [this] { LaunchCurrent(); }, *this);
}

void QuickPlay::OnLose() {
    TimedRoutines::DoAfterTime(
        pauseAfterMatch, [this] { LaunchCurrent(); }, *this);
}

void QuickPlay::OnStartNextMatch() {
    // Ordinary matches are already relaunched by the timers, so answering here as well would
    // launch them twice.
    if (bonusStage) {
        LaunchCurrent();
    }
}

void QuickPlay::LaunchCurrent() {
    if (bonusStage) {
        PongLauncher::Launch();
        if (autoplay) {
            engine().CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
        }
        return;
    }
    if (opponents.empty()) {
        return;
    }
    // Each opponent has a court of its own.
    auto look = static_cast<Scenes>(current_ % (static_cast<int>(Scenes::StadiumTennisSand) + 1));
    // Courts repeat after the five values of Scenes: current_ 6 gives 6 % 5 = 1, Stadium.
    MatchLauncher::Launch(*opponents[current_], look);
    if (autoplay) {
        engine().CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    }
}

}  // namespace kickrally
