#pragma once
// The command line's ways into replays: `--headless --replay FILE` plays a replay through and
// prints its match's report as autoplay does; in the window, `--replay FILE` shows it with the
// watching controls, and `--replay` alone opens the Replays screen.

#include <filesystem>
#include <memory>

#include <optional>

#include "platform/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/window/window.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

// Exit status: 0 when the replay played as recorded, 1 when it differed (the first frame that
// did is named on stderr), 3 when the file cannot be played (ReplayError, thrown).
int PlayReplayHeadless(std::shared_ptr<GameAssets> assets, const std::filesystem::path& file,
                       bool json, const platform::EngineOptions& engineOptions);

// Watches the replay in a window (see ReplayWatcher); without a display it says so and plays it
// through headless instead, as PlayReplayHeadless does.
int WatchReplay(std::shared_ptr<GameAssets> assets, const std::filesystem::path& file,
                const platform::EngineOptions& engineOptions, const platform::WindowOptions& window,
                const platform::RendererOptions& renderer, std::optional<int> frames);

}  // namespace kickrally
