#include "replay/replay_keeper.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "replay/replay_library.hpp"

namespace kickrally {
namespace {

// Frames the game plays on after the match's end before its replay is kept: a second.
constexpr int kFramesAfterEnd = 60;

}  // namespace

ReplayKeeper& ReplayKeeper::Begin(platform::Engine& engine, Replay replay) {
    const std::string opponent = replay.opponent;
    MatchRecorder& match = engine.CreateObject("MatchRecorder").AddComponent<MatchRecorder>();
    match.report.opponent = opponent;
    ReplayKeeper& keeper = engine.CreateObject("ReplayKeeper").AddComponent<ReplayKeeper>();
    keeper.match_ = &match;
    keeper.recorder_ = std::make_unique<ReplayRecorder>(engine, std::move(replay));
    return keeper;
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

void ReplayKeeper::Update() {
    if (recorder_ && match_->finished && ++framesAfterEnd_ > kFramesAfterEnd) {
        Keep();
    }
}

void ReplayKeeper::OnDestroy() {
    Keep();
}

void ReplayKeeper::Keep() {
    if (!recorder_ || recorder_->frames() == 0) {
        recorder_.reset();
        return;
    }
    Replay replay = recorder_->Finish(match_->report);
    recorder_.reset();
    try {
        lastKeptFile = KeepReplay(engine().dataFolder(), replay, replay.opponent);
        lastKept = std::move(replay);
        platform::Log::Info("Replay kept", lastKeptFile.string());
    } catch (const std::runtime_error& error) {
        platform::Log::Warning(std::string("The match's replay is not kept: ") + error.what());
    }
}

}  // namespace kickrally
