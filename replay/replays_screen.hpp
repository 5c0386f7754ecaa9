#pragma once
// The Replays screen: the saved replays and the last matches kept, each with its opponent, score
// and date, to watch (which opens the replay's controls; Escape comes back here) or delete.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/window/window.hpp"
#include "replay/replay_library.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

// Builds the screen's page `page` (from 0) of `listings` in `engine`. `watch` and `remove` are
// called with the listing chosen, `turn` with the page to show.
struct ReplaysScreenActions {
    std::function<void(const ReplayListing&)> watch;
    std::function<void(const ReplayListing&)> remove;
    std::function<void(int)> turn;
    // Null: no Back button.
    std::function<void()> back;
};
void BuildReplaysScreen(platform::Engine& engine, const std::vector<ReplayListing>& listings,
                        int page, const ReplaysScreenActions& actions);
inline constexpr int kReplaysPerPage = 9;

// Shows the screen in a window until the person leaves it; 0, or 1 without a display. With
// `back`, the screen has a Back button, which TakeBackToGame then tells of.
int RunReplaysScreen(std::shared_ptr<GameAssets> assets,
                     const platform::EngineOptions& engineOptions,
                     const platform::WindowOptions& window,
                     const platform::RendererOptions& renderer, bool back = false);

// The start menu's Replays: the game's window closes for the Replays screen, whose Back opens
// the game again. Each Take tells once whether it was asked for.
void RequestReplaysScreen();
bool TakeReplaysScreenRequest();
bool TakeBackToGame();

}  // namespace kickrally
