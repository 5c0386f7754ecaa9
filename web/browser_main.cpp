// kickrally in a browser page: the same game as the desktop program's window, climbing the
// tournament ladder, driven by the page's frames instead of a loop of its own. The page
// (web/index.html) has already mounted the player's data folder from the browser's storage
// when this starts; every write to the settings store is saved back there (web/store_sync.cpp).
//
// The page reads through the functions below the frames drawn, the kicks of the player's
// character, the saves of the data folder, the stored progress, where a button is and the
// language of the texts. A page opened with "?autoplay" has the scripted player climb the
// ladder, as the desktop program's --autoplay does.

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "analytics/analytic_variables.hpp"
#include "autoplay/ladder_player.hpp"
#include "foundation/extension_methods.hpp"
#include "frontend/language_choice.hpp"
#include "frontend/settings_panel.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/data_file.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/translation.hpp"
#include "platform/widgets.hpp"
#include "platform/window/frame_pacer.hpp"
#include "platform/window/window.hpp"
#include "scenes/developer_aids.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "web/store_sync.hpp"

extern "C" {
// In web/page_library.js.
void kickrally_show_problem(const char* text);
void kickrally_show_notice(const char* text);
int kickrally_autoplay_asked();
void kickrally_show_ended();
}

namespace {

// Where the page mounts the browser's storage.
constexpr const char* kDataFolder = "/save";

struct BrowserGame {
    std::shared_ptr<kickrally::GameAssets> assets;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    platform::FramePacer pacer;
    long frames = 0;
    long kicks = 0;
    int kicksInMatch = 0;
};

// The one game of the page. It lives as long as the page: the browser ends it with the tab.
BrowserGame* game = nullptr;

// Tells the page what stopped the game, in the words a player sees.
void ShowProblem(const std::string& message) {
    std::fprintf(stderr, "kickrally: %s\n", message.c_str());
    kickrally_show_problem(message.c_str());
}

// A notice over the game, which goes on.
void ShowNotice(const std::string& message) {
    std::fprintf(stderr, "kickrally: %s\n", message.c_str());
    kickrally_show_notice(message.c_str());
}

// The player's kicks in the whole visit of the page: the match's own count starts again with
// each match.
void CountKicks() {
    const int inMatch = kickrally::AnalyticVariables::playerKickCount;
    if (inMatch > game->kicksInMatch) {
        game->kicks += inMatch - game->kicksInMatch;
    }
    game->kicksInMatch = inMatch;
}

void Frame(void*) {
    try {
        game->window->PollEvents();
        if (game->engine->quitRequested()) {
            // A page cannot close its tab: the game ends, and the page says how to come back.
            emscripten_cancel_main_loop();
            kickrally_show_ended();
            return;
        }
        game->engine->Frame(game->pacer.MeasureFrame(game->engine->clock().targetFrameRate()));
        ++game->frames;
        CountKicks();
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        ShowProblem(std::string("the game stopped: ") + error.what());
    }
}

std::uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void Start(bool folderKept) {
    game = new BrowserGame;
    game->assets = kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());

    const std::uint64_t seed = FreshSeed();
    platform::Random::Seed(seed);
    kickrally::ExtensionMethods::SeedShuffle(seed);

    // The catalogs are in the page's data bundle; "Automatic" reads the browser's language.
    platform::Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
    platform::EngineOptions engineOptions;
    engineOptions.headless = false;
    engineOptions.dataFolder = kDataFolder;
    game->engine = std::make_unique<platform::Engine>(engineOptions);
    platform::Engine& engine = *game->engine;
    kickrally::LanguageChoice::Apply(engine.settings());
    if (!folderKept || !engine.settings().Persistent()) {
        ShowNotice("This browser does not keep your progress: it lasts until the page closes.");
    }
    kickrally::RegisterScenes(engine, game->assets);
    engine.audio().AttachSettings(engine.settings());
    // The browser lets sound start with the player's first tap; the page's sound context waits
    // for it.
    engine.audio().OpenDeviceAtNextFrame();
    engine.scenes().LoadScene(kickrally::kStartupScene);
    // F3's frame-rate panel, as in any run; the developer aids stay the desktop program's.
    kickrally::BuildDeveloperAids(engine, false);
    platform::Log::Info(std::string("kickrally ") + KICKRALLY_VERSION +
                        " started in a browser, seed " + std::to_string(seed));

    platform::WindowOptions windowOptions;
    windowOptions.fitToDisplay = false;
    windowOptions.vsync = true;
    std::string whyNot;
    game->window = platform::Window::Open(engine, windowOptions, whyNot);
    if (!game->window) {
        ShowProblem("the game cannot draw: " + whyNot);
        return;
    }
    platform::RendererOptions rendererOptions;
    rendererOptions.pictureFolder = game->assets->folder / "pictures";
    game->renderer = std::make_unique<platform::Renderer>(engine, rendererOptions);
    game->window->SetInputDriver(&engine.input());
    kickrally::ShowSplashScreen(engine);
    kickrally::StartLadder(engine, *game->assets);
    const bool autoplay = kickrally_autoplay_asked() != 0;
    if (autoplay) {
        engine.CreateObject("LadderPlayer").AddComponent<kickrally::LadderPlayer>();
    }
    // The page's own frames pace the game (the display's rate).
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE long kickrally_frames() {
    return game ? game->frames : 0;
}

EMSCRIPTEN_KEEPALIVE long kickrally_kicks() {
    return game ? game->kicks : 0;
}

// A whole number the settings store holds ("coins", "tournamentId", "matchId"...); 0 when absent.
EMSCRIPTEN_KEEPALIVE int kickrally_stored_int(const char* key) {
    return game && game->engine ? game->engine->settings().GetInt(key, 0) : 0;
}

// Where the shown button labelled `label` is, as fractions of the canvas from its top-left corner
// (x, then y, into `where`): 1 when there is one, 0 otherwise. A page's test taps it there, as a
// finger would, whatever the screen's layout.
EMSCRIPTEN_KEEPALIVE int kickrally_button_at(const char* label, float* where) {
    if (!game || !game->engine) {
        return 0;
    }
    platform::Engine& engine = *game->engine;
    const platform::Vec2 screen = engine.screenSize();
    const platform::CanvasLayout layout(screen);
    for (platform::Button* button : engine.FindObjectsOfType<platform::Button>()) {
        platform::Text* text = button->gameObject().GetComponentInChildren<platform::Text>();
        if (!button->interactable || !text || text->text != label) {
            continue;
        }
        const platform::Vec2 centre = layout.PlacementOf(button->gameObject()).centre;
        where[0] = centre.x / screen.x;
        where[1] = 1 - centre.y / screen.y;  // the layout counts up from the bottom
        return 1;
    }
    return 0;
}

// The language the texts are shown in ("en", "pt_BR", "es").
EMSCRIPTEN_KEEPALIVE const char* kickrally_language() {
    return platform::Translation::language().c_str();
}

// A text as the screen shows it in that language.
EMSCRIPTEN_KEEPALIVE const char* kickrally_translate(const char* text) {
    // An untranslated text comes back as the key itself: copied before the key goes.
    const std::string key = text;
    static std::string shown;
    shown = platform::Translation::Translate(key);
    return shown.c_str();
}

EMSCRIPTEN_KEEPALIVE int kickrally_saves() {
    return kickrally::web::SavesDone();
}

}  // extern "C"

int main() {
    kickrally::web::SaveEveryCommit();
    kickrally::web::MountSaveFolder(kDataFolder, [](bool kept) {
        try {
            Start(kept);
        } catch (const platform::DataError& error) {
            ShowProblem(std::string("bad game data: ") + error.what());
        } catch (const std::exception& error) {
            ShowProblem(error.what());
        }
    });
    // The game goes on in the page's frames once the data folder is read.
    return 0;
}
