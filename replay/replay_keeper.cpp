#include "replay/replay_keeper.hpp"

#include <ctime>
#include <utility>

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progression/level_manager.hpp"
#include "replay/replay_library.hpp"

namespace kickrally {
namespace {

// Frames the game plays on after the match's end before its replay is kept: a second.
constexpr int kFramesAfterEnd = 60;

}  // namespace

ReplayKeeper& ReplayKeeper::Make(platform::Engine& engine, Replay replay) {
    platform::SceneObject& object = engine.CreateObject("ReplayKeeper");
    engine.DontDestroyOnLoad(object);
    ReplayKeeper& keeper = object.AddComponent<ReplayKeeper>();
    keeper.recorder_ = std::make_unique<ReplayRecorder>(engine, std::move(replay));
    current = &keeper;
    return keeper;
}

ReplayKeeper& ReplayKeeper::Begin(platform::Engine& engine, Replay replay) {
    const std::string opponent = replay.opponent;
    ReplayKeeper& keeper = Make(engine, std::move(replay));
    keeper.CountTheMatch(opponent);
    return keeper;
}

ReplayKeeper& ReplayKeeper::BeginLadder(platform::Engine& engine, Replay replay) {
    replay.ladder = true;
    ReplayKeeper& keeper = Make(engine, std::move(replay));
    keeper.ladder_ = true;
    keeper.kept_ = true;  // no match yet
    GlobalManager::onGameStart += Bind(&keeper, &ReplayKeeper::OnGameStart);
    return keeper;
}

// A ladder's match begins (or begins again): its replay starts with this frame. The versus
// screen announces the match before it begins: a start before any point of the last one goes on
// with the same match.
void ReplayKeeper::OnGameStart() {
    if (!recorder_) {
        return;
    }
    if (match_ && !kept_) {
        if (match_->report.rallies == 0) {
            return;
        }
        Keep();
    }
    CharacterConfig* enemy = LevelManager::currentEnemy;
    const std::string opponent = enemy ? enemy->name() : "";
    recorder_->MarkMatchStart();
    recorder_->SetMatch(
        opponent,
        LevelManager::currentTournament ? LevelManager::currentTournament->scene : Scenes::Normal,
        static_cast<std::int64_t>(std::time(nullptr)));
    CountTheMatch(opponent);
    kept_ = false;
    framesAfterEnd_ = 0;
}

void ReplayKeeper::CountTheMatch(const std::string& opponent) {
    if (match_) {
        engine().Destroy(match_->gameObject());
    }
    platform::SceneObject& object = engine().CreateObject("MatchRecorder");
    // A ladder's match is followed by the next scene: its count outlives it.
    engine().DontDestroyOnLoad(object);
    match_ = &object.AddComponent<MatchRecorder>();
    match_->report.opponent = opponent;
}

std::optional<std::filesystem::path> ReplayKeeper::SaveLast() {
    if (!lastKept || !platform::Engine::Exists()) {
        return std::nullopt;
    }
    try {
        std::filesystem::path file = SaveReplay(platform::Engine::Get().dataFolder(), *lastKept);
        platform::Log::Info("Replay saved", file.string());
        return file;
    } catch (const std::runtime_error& error) {
        platform::Log::Error(std::string("The replay could not be saved: ") + error.what());
        return std::nullopt;
    }
}

bool ReplayKeeper::SaveThisMatch() {
    if (current && current->recorder_ && current->match_ && !current->kept_) {
        current->saveWanted_ = true;
        return true;
    }
    return SaveLast().has_value();
}

void ReplayKeeper::Update() {
    if (recorder_ && match_ && !kept_ && match_->finished && ++framesAfterEnd_ > kFramesAfterEnd) {
        Keep();
    }
}

void ReplayKeeper::OnDestroy() {
    if (ladder_) {
        GlobalManager::onGameStart -= Bind(this, &ReplayKeeper::OnGameStart);
    }
    if (match_ && !kept_) {
        Keep();
    }
    recorder_.reset();
    if (current == this) {
        current = nullptr;
    }
}

void ReplayKeeper::Keep() {
    kept_ = true;
    if (!recorder_ || recorder_->frames() == 0) {
        return;
    }
    Replay replay = recorder_->Finish(match_->report);
    if (!ladder_) {
        // One match, and it is over: nothing more to record.
        recorder_.reset();
    }
    try {
        lastKeptFile = KeepReplay(engine().dataFolder(), replay, replay.opponent);
        lastKept = std::move(replay);
        platform::Log::Info("Replay kept", lastKeptFile.string());
        if (std::exchange(saveWanted_, false)) {
            SaveLast();
        }
    } catch (const std::runtime_error& error) {
        platform::Log::Warning(std::string("The match's replay is not kept: ") + error.what());
    }
}

}  // namespace kickrally
