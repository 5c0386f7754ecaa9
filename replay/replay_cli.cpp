/*
 * Plays a recorded replay from a file, headless or in a window, and returns the process's exit
 * status. The headless way replays the match, compares it with the recording and passes the result
 * to ReportRun as a run of one match. The window way falls back on the headless one when its
 * watcher does not return 0.
 */
#include "replay/replay_cli.hpp"

#include <cstdio>

#include "autoplay/autoplay.hpp"
#include "platform/log.hpp"
#include "replay/replay_match.hpp"
#include "replay/replay_watcher.hpp"

namespace kickrally {

int PlayReplayHeadless(std::shared_ptr<GameAssets> assets, const std::filesystem::path& file,
                       bool json, const platform::EngineOptions& engineOptions) {
    const Replay replay = ReadReplayFile(file);
    const ReplayCheck check = PlayReplayThrough(std::move(assets), replay, engineOptions);
    AutoplayOptions options;
    options.seed = replay.seed;
    options.json = json;
    std::optional<MatchFailure> failure;
    // A differing frame takes precedence over a differing report in the message, since it tells
    // where playback first went astray.
    if (check.firstDifference || !check.sameReport) {
        std::string reason = check.firstDifference
                                 ? "the replay differs from its recording from frame " +
                                       std::to_string(*check.firstDifference) + " on"
                                 : "the replay ends with another report than its recording";
        std::fprintf(stderr, "kickrally: %s: %s\n", file.c_str(), reason.c_str());
        failure = MatchFailure{1, replay.opponent, reason, file.string()};
    }
    if (!json) {
        PrintMatch(1, check.report);
    }
    return ReportRun(options, {check.report}, failure);
}

int WatchReplay(std::shared_ptr<GameAssets> assets, const std::filesystem::path& file,
                const platform::EngineOptions& engineOptions, const platform::WindowOptions& window,
                const platform::RendererOptions& renderer, std::optional<int> frames) {
    {
        // The inner block destroys the watcher before the fallback starts. assets is not moved
        // here because the fallback still needs it.
        ReplayWatcher watcher(assets, ReadReplayFile(file), engineOptions);
        if (watcher.Run(window, renderer, frames) == 0) {
            return 0;
        }
    }
    platform::Log::Warning("Playing the replay through headless instead");
    return PlayReplayHeadless(std::move(assets), file, false, engineOptions);
}

}  // namespace kickrally
