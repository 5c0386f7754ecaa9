/*
 * Shows the list of replays in a loop with a fresh engine for each pass: it reads the folder,
 * builds one page, runs until something ends that engine, then acts on what the buttons left
 * behind. Their callbacks write to local variables that outlive the engine, so a chosen replay
 * opens after the list's engine is gone. Two flags kept outside the engines carry requests between
 * the game and this screen, and each stays set until its Take function reads and clears it.
 */
#include "replay/replays_screen.hpp"

#include <algorithm>
#include <utility>

#include "frontend/back_button_key.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "platform/window/run_loop.hpp"
#include "replay/replay_watcher.hpp"
#include "scenes/game_button.hpp"
#include "scenes/game_sounds.hpp"
#include "scenes/interface_parts.hpp"

namespace kickrally {
namespace {

constexpr platform::Rgba kBackground{0.05f, 0.09f, 0.2f, 1};
constexpr platform::Rgba kRowColor{1, 1, 1, 0.08f};
constexpr platform::Rgba kDeleteFace{0.75f, 0.2f, 0.2f, 1};
// Distance between row centres; the drawn panel is 14 lower, which leaves the gap. Nine rows reach
// from y 560 down to 560 - 8 * 150 = -640, clear of the page buttons at -820, so taller or more
// rows need those moved.
constexpr float kRowHeight = 150;
constexpr float kFirstRowY = 560;
constexpr platform::Rgba kBackFace{0.35f, 0.38f, 0.5f, 1};

bool replaysWanted = false;
bool backWanted = false;

GameButtonLook Look(platform::Vec2 size, float fontSize) {
    GameButtonLook look;
    look.size = size;
    look.fontSize = fontSize;
    return look;
}

std::string Describe(const ReplayListing& listing) {
    if (!listing.problem.empty()) {
        return listing.opponent.empty() ? listing.file.filename().string() + ": cannot be played"
                                        : listing.opponent + ": cannot be played";
    }
    return listing.opponent + "  " + std::to_string(listing.playerScore) + "-" +
           std::to_string(listing.enemyScore);
}

std::string Detail(const ReplayListing& listing) {
    if (!listing.problem.empty()) {
        return listing.problem;
    }
    return ReplayDate(listing.recordedAt) + (listing.saved ? "   saved" : "");
}

// Why this game cannot play a listed replay: another version, other designer data...
std::string PlayableProblem(const std::filesystem::path& file, GameAssets& assets) {
    try {
        return ReplayMismatch(ReadReplayFile(file), assets);
    } catch (const ReplayError& error) {
        // An unreadable replay becomes text for its own row instead of ending the screen. An empty
        // result means it can be played, as the caller stores it in `problem`.
        return error.what();
    }
}

}  // namespace

// The page must already be in range, since listings are indexed without a check; RunReplaysScreen
// clamps it. The buttons keep a reference to `actions`, so it must live as long as they can be
// pressed, while each row's buttons copy their listing.
void BuildReplaysScreen(platform::Engine& engine, const std::vector<ReplayListing>& listings,
                        int page, const ReplaysScreenActions& actions) {
    platform::SceneObject& canvas = engine.CreateObject("ReplaysScreen");
    canvas.AddComponent<platform::Canvas>();
    Picture(Child(canvas, "Background", {}), {1080, 1920}, kBackground);
    Label(canvas, "Label", {0, 800}, {900, 110}, "Replays", {.fontSize = 80, .bestFit = true});
    if (actions.back) {
        GameButtonLook back = Look({220, 100}, 44);
        back.face = kBackFace;
        platform::Button& button = BuildGameButton(canvas, "Back", {-380, 800}, "Back", back);
        button.AddListener([&actions] { actions.back(); });
        canvas.AddComponentWith<BackButtonKey>([&](BackButtonKey& k) { k.button = &button; });
    }
    // Back is already built here, so an empty list can still be left by it; rows and page controls
    // are skipped.
    if (listings.empty()) {
        Label(canvas, "Label", {0, 300}, {900, 200},
              "No replays yet: every match you play is kept here",
              {.fontSize = 44, .bestFit = true})
            .wrap = true;
        return;
    }
    // Rounds up: 9 listings give 17 / 9 = 1 page, 10 give 18 / 9 = 2.
    const int pages = (static_cast<int>(listings.size()) + kReplaysPerPage - 1) / kReplaysPerPage;
    const int first = page * kReplaysPerPage;
    const int last = std::min<int>(first + kReplaysPerPage, static_cast<int>(listings.size()));
    for (int i = first; i < last; ++i) {
        const ReplayListing& listing = listings[i];
        // Rows count from the page's own first listing: of 10 listings, page 1 shows just listing
        // 9, at the top, y 560.
        const float y = kFirstRowY - kRowHeight * static_cast<float>(i - first);
        platform::SceneObject& row = Child(canvas, "Row", {0, y});
        Picture(row, {1000, kRowHeight - 14}, kRowColor, 18);
        Label(row, "Label", {-190, 24}, {580, 60}, Describe(listing),
              {.fontSize = 44, .align = platform::TextAlign::Left, .bestFit = true});
        Label(row, "Label", {-190, -32}, {580, 44}, Detail(listing),
              {.fontSize = 30, .align = platform::TextAlign::Left, .bestFit = true});
        if (listing.problem.empty()) {
            BuildGameButton(row, "Watch", {215, 0}, "Watch", Look({180, 100}, 40))
                .AddListener([&actions, listing] { actions.watch(listing); });
        }
        GameButtonLook remove = Look({160, 100}, 40);
        remove.face = kDeleteFace;
        BuildGameButton(row, "Delete", {400, 0}, "Delete", remove).AddListener([&actions, listing] {
            actions.remove(listing);
        });
    }
    Label(canvas, "Label", {0, -820}, {400, 70},
          "Page " + std::to_string(page + 1) + " of " + std::to_string(pages),
          {.fontSize = text_size::kSmall, .bestFit = true});
    // Newer goes to a lower page, so the captions hold as long as the listings come newest first.
    if (page > 0) {
        BuildGameButton(canvas, "Newer", {-330, -820}, "Newer", Look({260, 110}, 44))
            .AddListener([&actions, page] { actions.turn(page - 1); });
    }
    if (page + 1 < pages) {
        BuildGameButton(canvas, "Older", {330, -820}, "Older", Look({260, 110}, 44))
            .AddListener([&actions, page] { actions.turn(page + 1); });
    }
}

void RequestReplaysScreen() {
    replaysWanted = true;
    if (platform::Engine::Exists()) {
        platform::Engine::Get().RequestQuit();
    }
}

bool TakeReplaysScreenRequest() {
    return std::exchange(replaysWanted, false);
}

bool TakeBackToGame() {
    return std::exchange(backWanted, false);
}

int RunReplaysScreen(std::shared_ptr<GameAssets> assets,
                     const platform::EngineOptions& engineOptions,
                     const platform::WindowOptions& window,
                     const platform::RendererOptions& renderer, bool back) {
    int page = 0;
    for (;;) {
        std::optional<std::filesystem::path> chosen;
        bool again = false;
        {
            // The screen's own engine, on a store in memory: it lists files and touches no
            // progress.
            platform::SettingsStore store(":memory:");
            platform::EngineOptions options = engineOptions;
            options.headless = false;
            // The engine is given a pointer, so the store is declared before it and destroyed
            // after it.
            options.sharedSettings = &store;
            platform::Engine engine(options);
            // The buttons know their click; the list itself stays silent.
            sounds::Register(engine.audio());
            std::vector<ReplayListing> listings = ListReplays(engineOptions.dataFolder);
            // Problems already found while listing are kept; the other files are read here on each
            // pass, for all pages and not just the one shown.
            for (ReplayListing& listing : listings) {
                if (listing.problem.empty()) {
                    listing.problem = PlayableProblem(listing.file, *assets);
                }
            }
            // Deleting can empty the last page: with 10 listings on page 1, removing one leaves (9
            // - 1) / 9 = 0, so the page falls back to 0. With none left, -1 / 9 truncates to 0
            // too.
            page = std::clamp(
                page, 0, std::max(0, (static_cast<int>(listings.size()) - 1) / kReplaysPerPage));
            // The callbacks run while the engine is still in its loop, so they note the choice and
            // ask for the quit; it is torn down after RunLoop returns.
            ReplaysScreenActions actions{[&](const ReplayListing& listing) {
                                             chosen = listing.file;
                                             engine.RequestQuit();
                                         },
                                         [&](const ReplayListing& listing) {
                                             if (!DeleteReplay(listing.file)) {
                                                 platform::Log::Error("Cannot delete the replay",
                                                                      listing.file.string());
                                             }
                                             // Set even after a failed deletion: the folder is
                                             // listed again, so the rows show what is really
                                             // there.
                                             again = true;
                                             engine.RequestQuit();
                                         },
                                         [&](int to) {
                                             page = to;
                                             again = true;
                                             engine.RequestQuit();
                                         },
                                         nullptr};
            if (back) {
                actions.back = [&] {
                    backWanted = true;
                    engine.RequestQuit();
                };
            }
            BuildReplaysScreen(engine, listings, page, actions);
            platform::LoopOptions loop;
            loop.headless = false;
            loop.window = window;
            loop.renderer = renderer;
            bool noDisplay = false;
            loop.withoutDisplay = [&] {
                noDisplay = true;
                return 1;
            };
            platform::RunLoop(engine, loop);
            if (noDisplay) {
                return 1;
            }
        }
        if (chosen) {
            try {
                ReplayWatcher watcher(assets, ReadReplayFile(*chosen), engineOptions);
                watcher.Run(window, renderer);
                // Closing the window while watching ends this screen too; after Escape the loop
                // goes round and lists the replays again.
                if (!watcher.leftToReturn()) {
                    return 0;
                }
            } catch (const ReplayError& error) {
                platform::Log::Error(error.what());
            }
        } else if (!again || backWanted) {
            // Nothing chosen and no rebuild asked for means the window was closed or Back was
            // pressed. backWanted stays set for TakeBackToGame to read.
            return 0;
        }
    }
}

}  // namespace kickrally
