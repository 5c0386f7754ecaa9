// kickrally: a kick-volley duel over a net. This is the command line and the frame loop.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include <unistd.h>

#include "autoplay/autoplay.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/data_file.hpp"
#include "platform/data_folder.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/window/run_loop.hpp"
#include "progression/quick_play.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr const char* kUsage = R"(Usage: kickrally [options]

  (no option)       open the window and play match after match with the mouse or touch
  --headless        run without a window, on a virtual clock
  --screenshot FILE draw --frames N frames in a window, save the last one as a PNG, quit
  --frames N        run N frames, then quit
  --autoplay        a scripted player plays (headless: matches back to back, full speed)
  --matches N       with --autoplay --headless: how many matches (default 1)
  --opponent NAME   play against this opponent (display or template name)
  --json            with --autoplay --headless: print the results as one JSON object
  --seed N          seed the random generators (a replayed run plays the same)
  --data-dir DIR    keep the settings store and the log in DIR
                    (default: $KICKRALLY_DATA_DIR, else $XDG_DATA_HOME/kickrally,
                     else ~/.local/share/kickrally)
  --version         print the version and quit
  --help            print this text and quit
)";

// How long a headless run without --frames plays: ten seconds of game at 60 frames a second.
constexpr int kDefaultHeadlessFrames = 600;

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool json = false;
    int matches = 1;
    std::string opponent;
    std::optional<int> frames;
    std::optional<unsigned long long> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "kickrally: %s\n(see kickrally --help)\n", message.c_str());
    std::exit(2);
}

long long ParseNumber(const std::string& option, const std::string& text, long long min) {
    try {
        std::size_t used = 0;
        long long value = std::stoll(text, &used);
        if (used == text.size() && value >= min) {
            return value;
        }
    } catch (const std::exception&) {
    }
    Fail(option + " needs a whole number of at least " + std::to_string(min) + ", not \"" + text +
         "\"");
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Fail(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("kickrally %s\n", KICKRALLY_VERSION);
            std::exit(0);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--matches") {
            options.matches = static_cast<int>(ParseNumber(arg, value(), 1));
        } else if (arg == "--opponent") {
            options.opponent = value();
        } else if (arg == "--frames") {
            options.frames = static_cast<int>(ParseNumber(arg, value(), 0));
        } else if (arg == "--seed") {
            options.seed = static_cast<unsigned long long>(ParseNumber(arg, value(), 0));
        } else if (arg == "--screenshot") {
            options.screenshot = value();
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else {
            Fail("unknown option \"" + arg + "\"");
        }
    }
    return options;
}

kickrally::AutoplayOptions AutoplayFrom(const Options& options) {
    kickrally::AutoplayOptions autoplay;
    autoplay.matches = options.matches;
    autoplay.opponent = options.opponent;
    autoplay.seed = options.seed.value_or(0);
    autoplay.json = options.json;
    autoplay.progress = isatty(STDERR_FILENO) != 0;
    return autoplay;
}

// In the window: match after match, against the roster in order (or the named opponent).
platform::SceneObject& StartQuickPlay(platform::Engine& engine, kickrally::GameAssets& assets,
                                      const Options& options) {
    platform::SceneObject& object = engine.CreateObject("QuickPlay");
    object.AddComponentWith<kickrally::QuickPlay>([&](kickrally::QuickPlay& play) {
        play.autoplay = options.autoplay;
        for (std::size_t i = kickrally::CharactersConfig::kPlayerIndex + 1;
             i < assets.characters.characters.size(); ++i) {
            kickrally::CharacterConfig& c = assets.characters.characters[i];
            if (options.opponent.empty() || &c == assets.FindCharacter(options.opponent)) {
                play.opponents.push_back(&c);
            }
        }
    });
    return object;
}

int Run(const Options& options) {
    auto assets = kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());

    platform::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.dataFolder = platform::ResolveDataFolder(options.dataDir);
    platform::EnsureFolder(engineOptions.dataFolder);
    if (options.seed) {
        platform::Random::Seed(*options.seed);
        kickrally::ExtensionMethods::SeedShuffle(*options.seed);
    }

    // A headless autoplay's report is the output; the log file still receives every line.
    const bool reportOnly = options.autoplay && (options.headless || !options.screenshot);
    platform::Log::SetConsoleErrorsOnly(reportOnly);
    platform::Engine engine(engineOptions);
    kickrally::RegisterScenes(engine, assets);
    // Sound only where a person listens: not headless, not for a screenshot.
    if (!options.headless && !options.screenshot) {
        engine.audio().AttachSettings(engine.settings());
        engine.audio().OpenDeviceAtNextFrame();
    }
    engine.scenes().LoadScene(kickrally::kStartupScene);
    platform::Log::Info(std::string("kickrally ") + KICKRALLY_VERSION + " started");

    if (options.headless && options.autoplay) {
        return kickrally::RunAutoplay(engine, *assets, AutoplayFrom(options));
    }
    platform::LoopOptions loop;
    loop.headless = options.headless;
    if (options.headless) {
        loop.frames = options.frames.value_or(kDefaultHeadlessFrames);
        return platform::RunLoop(engine, loop);
    }
    loop.frames = options.frames;
    if (options.screenshot) {
        loop.screenshot =
            platform::ScreenshotRequest{options.frames.value_or(1), *options.screenshot};
    }
    platform::SceneObject& quickPlay = StartQuickPlay(engine, *assets, options);
    loop.withoutDisplay = [&]() {
        // Without a display the game plays itself headless, as `--headless --autoplay` does.
        engine.Destroy(quickPlay);
        engine.audio().CloseOutput();
        platform::Log::SetConsoleErrorsOnly(true);
        return kickrally::RunAutoplay(engine, *assets, AutoplayFrom(options));
    };
    return platform::RunLoop(engine, loop);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    try {
        return Run(options);
    } catch (const platform::DataError& error) {
        std::fprintf(stderr, "kickrally: bad game data: %s\n", error.what());
        return 3;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kickrally: %s\n", error.what());
        return 1;
    }
}
