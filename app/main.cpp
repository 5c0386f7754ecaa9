// kickrally: a kick-volley duel over a net. This is the command line and the frame loop.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "autoplay/autoplay.hpp"
#include "autoplay/balance_report.hpp"
#include "autoplay/ladder_player.hpp"
#include "autoplay/parallel_autoplay.hpp"
#include "autoplay/scripted_user.hpp"
#include "autoplay/tournament_run.hpp"
#include "bonus/pong_launcher.hpp"
#include "foundation/extension_methods.hpp"
#include "frontend/language_choice.hpp"
#include "frontend/settings_panel.hpp"
#include "frontend/splash_screen_controller.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/data_file.hpp"
#include "platform/data_folder.hpp"
#include "platform/engine.hpp"
#include "platform/folder_lock.hpp"
#include "platform/heap.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/scene_manager.hpp"
#include "platform/translation.hpp"
#include "platform/window/run_loop.hpp"
#include "progression/single_match.hpp"
#include "replay/replay_cli.hpp"
#include "replay/replay_file.hpp"
#include "replay/replay_keeper.hpp"
#include "replay/replay_recorder.hpp"
#include "replay/replays_screen.hpp"
#include "scenes/developer_aids.hpp"
#include "scenes/scenes.hpp"

namespace {

// Printed as it stands by --help. The ranges in it are plain text, so a change to kMaxFrames,
// kMaxMatches or kMaxJobs has to be made here too.
constexpr const char* kUsage = R"(Usage: kickrally [options]

  (no option)       open the window and climb the tournament ladder with the mouse or touch,
                    from where the last game left off
  --headless        run without a window, on a virtual clock
  --screenshot FILE draw --frames N frames in a window, save the last one as a PNG, quit
                    (not with --headless: it needs a window, under Xvfb for example)
  --frames N        run N frames (0 to 100000000), then quit
  --autoplay        a scripted player plays (headless: matches back to back, full speed)
  --matches N       with --autoplay --headless or --balance: how many matches (1 to
                    1000000, default 1)
  --tournament      with --autoplay --headless: play the ladder from the stored place
                    (--matches counts the matches played, retries included); after each
                    win it buys the cheapest upgrade the coins cover
  --no-upgrades     with --tournament: buy no upgrades
  --opponent NAME   play single matches against this opponent instead of the ladder
                    (display or template name, in any case)
  --bonus           open the bonus stage (kick balls into barrels for coins) instead of the
                    ladder; with --autoplay --headless, --matches counts stages
  --balance         with --headless: the balance report for designers: --matches N
                    matches (default 100) against every opponent, against the middle one
                    with each upgrade at level 10, and a ladder of N matches from a fresh
                    store; in its own stores, never touching your progress
  --chart FILE      with --balance: also draw the report as an SVG picture in FILE
  --json            with --autoplay --headless or --balance: print the results as one
                    JSON object
  --jobs N          with --autoplay --headless or --balance: play the matches in N worker
                    processes
                    (1 to 256, default 1); the results for a seed are the same whatever N is
  --seed N          seed the random generators (0 to 18446744073709551615); a run with the
                    seed it reports plays the same again
  --dev             developer aids: Left Control + Q next match, + W a point, + E a full
                    special meter, + R a thousand coins; F1 the debug screen; the memory
                    use in log.txt every second (F3 shows the frame rate in any run)
  --verbose         show the log's information lines on the console too (they always go
                    to log.txt; the console shows warnings and errors)
  --replay FILE     watch a replay in the window (with --headless: play it through and print
                    its report, as --autoplay --json does with --json); --replay alone opens
                    the Replays screen
  --data-dir DIR    keep the settings store and the log in DIR
                    (default: $KICKRALLY_DATA_DIR, else $XDG_DATA_HOME/kickrally,
                     else ~/.local/share/kickrally)
  --version         print the version and quit
  --help            print this text and quit
)";

// How long a headless run without --frames plays: ten seconds of game at 60 frames a second.
constexpr int kDefaultHeadlessFrames = 600;
// Beyond these a number is a typing mistake (a hundred million frames are nineteen days).
constexpr long long kMaxFrames = 100'000'000;
// These limits are long long to match the type ParseNumber reads, yet each must fit in an int,
// because ParseOptions casts the checked result down.
constexpr long long kMaxMatches = 1'000'000;
constexpr long long kMaxJobs = 256;

// What the command line asked for. The optional members keep "not given" apart from a value equal
// to the default: --matches 1 without --autoplay is refused, although 1 is also what a missing
// --matches means there. Defaults are filled in later, where the mode is known.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool tournament = false;
    bool noUpgrades = false;
    bool json = false;
    bool verbose = false;
    bool dev = false;
    bool bonus = false;
    bool balance = false;
    std::optional<std::string> chart;
    // Without it autoplay plays 1 match, while the balance report keeps the default of
    // BalanceOptions.
    std::optional<int> matches;
    std::optional<int> jobs;
    std::optional<std::string> opponent;
    // What a missing value means depends on the mode: 600 frames in a plain headless run, 1 for a
    // screenshot, and no count handed to the loop in an ordinary window.
    std::optional<int> frames;
    // Run fills this in when it is missing; AutoplayFrom and the replay code read it without a
    // test.
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    // A replay file to watch; empty for the Replays screen.
    std::optional<std::string> replay;
    // The Replays screen opened from the start menu, with its way back to the game.
    bool replaysFromGame = false;
};

// Ends the process with status 2, the status for a wrong command line. std::exit does not unwind
// the stack, so destructors of local objects are skipped; the calls here all come from option
// parsing, before Run has locked a folder or built an engine.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "kickrally: %s (see kickrally --help)\n", message.c_str());
    std::exit(2);
}

// Reads a whole number strictly and does not return if the text is unfit. The limits are
// inclusive, and the message quotes them together with the text given.
template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Number min, Number max) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // All the text must be used up: "12x" stops before the end, and "", " 5" and "+5" do not parse
    // at all. A number too large for the type comes back as an error, while --jobs 300 parses and
    // is then refused for exceeding 256.
    if (error != std::errc() || stop != end || value < min || value > max) {
        Fail(option + " needs a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not \"" + text + "\"");
    }
    return value;
}

// An empty text has a meaning of its own further on: an empty replay opens the Replays screen, and
// an empty opponent in AutoplayOptions stands for none given. Refusing it here keeps something
// like --opponent "" from turning into another request.
std::string NonEmpty(const std::string& option, const std::string& text) {
    if (text.empty()) {
        Fail(option + " needs a value that is not empty");
    }
    return text;
}

// The balance report plays by itself: it takes only its own options.
void CheckBalanceCombinations(const Options& options) {
    // Comes before the early return, which would otherwise skip this rule in just the runs it is
    // for.
    if (options.chart && !options.balance) {
        Fail("--chart draws the balance report and needs --balance");
    }
    if (!options.balance) {
        return;
    }
    if (!options.headless) {
        Fail("--balance plays headless and needs --headless");
    }
    if (options.autoplay || options.tournament || options.opponent || options.bonus ||
        options.noUpgrades || options.frames || options.screenshot) {
        Fail(
            "--balance plays its own matches and takes only --matches, --jobs, --seed, --json, "
            "--chart and --data-dir");
    }
}

// Combinations that would silently do less than they say.
void CheckCombinations(const Options& options) {
    // The balance rules come first and a balance run leaves right after them, since rules below
    // would refuse valid reports: --balance --headless --json has no --autoplay.
    CheckBalanceCombinations(options);
    if (options.balance) {
        return;
    }
    if (options.headless && options.screenshot) {
        Fail("--screenshot draws in a window and cannot be used with --headless");
    }
    if (options.screenshot) {
        // Checked while parsing, so an unusable picture path is reported before any assets are
        // loaded or a window opens. An empty problem text means the path was accepted.
        const std::string problem = platform::PictureFileProblem(*options.screenshot);
        if (!problem.empty()) {
            Fail("--screenshot " + *options.screenshot + ": " + problem);
        }
    }
    if (options.replay && (options.autoplay || options.opponent || options.bonus)) {
        Fail(
            "--replay plays a recorded match and cannot be used with --autoplay, --opponent or "
            "--bonus");
    }
    // An empty text asks for the Replays screen, which needs a window. PlayReplayHeadless can
    // therefore count on a file name.
    if (options.replay && options.replay->empty() && options.headless) {
        Fail("--headless --replay needs the replay file to play");
    }
    // Two runs can print JSON: an autoplayed one, and a replay played headless. A replay watched
    // in the window has no report to print.
    if (!options.autoplay && options.json && !(options.replay && options.headless)) {
        Fail("--json reports autoplayed matches and needs --autoplay (or --headless --replay)");
    }
    if (!options.autoplay && options.matches) {
        Fail("--matches counts autoplayed matches and needs --autoplay");
    }
    // Together with the next rule this makes --no-upgrades need --autoplay as well.
    if (options.noUpgrades && !options.tournament) {
        Fail("--no-upgrades is for the autoplayed ladder and needs --tournament");
    }
    if (options.tournament && !options.autoplay) {
        Fail("--tournament has the ladder autoplayed and needs --autoplay");
    }
    // Matches on the ladder depend on the ones before, through the stored place and the upgrades
    // bought, so they cannot be shared out among processes.
    if (options.tournament && options.jobs) {
        Fail("--tournament plays one match after another and cannot be used with --jobs");
    }
    if (options.bonus && (options.opponent || options.tournament)) {
        Fail("--bonus plays the bonus stage and cannot be used with --opponent or --tournament");
    }
    if (options.tournament && options.opponent) {
        Fail("--tournament plays the ladder's opponents and cannot be used with --opponent");
    }
}

// Reads the arguments from left to right; when an option is repeated, the last value stands.
// --help and --version quit as soon as they are reached, so a bad argument before them is still
// reported, while one after them is never seen.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It accepts whatever follows, even a text that begins with dashes; --replay makes
        // its own test for that.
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
        } else if (arg == "--tournament") {
            options.tournament = true;
        } else if (arg == "--no-upgrades") {
            options.noUpgrades = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--bonus") {
            options.bonus = true;
        } else if (arg == "--balance") {
            options.balance = true;
        } else if (arg == "--chart") {
            options.chart = NonEmpty(arg, value());
        } else if (arg == "--matches") {
            options.matches = static_cast<int>(ParseNumber(arg, value(), 1LL, kMaxMatches));
        } else if (arg == "--jobs") {
            options.jobs = static_cast<int>(ParseNumber(arg, value(), 1LL, kMaxJobs));
        } else if (arg == "--opponent") {
            options.opponent = NonEmpty(arg, value());
        } else if (arg == "--frames") {
            options.frames = static_cast<int>(ParseNumber(arg, value(), 0LL, kMaxFrames));
        } else if (arg == "--seed") {
            // The type is spelled out because the plain 0 is an int and would clash with the
            // 64-bit maximum when the compiler deduces Number.
            options.seed = ParseNumber<std::uint64_t>(arg, value(), 0,
                                                      std::numeric_limits<std::uint64_t>::max());
        } else if (arg == "--screenshot") {
            options.screenshot = NonEmpty(arg, value());
        } else if (arg == "--replay") {
            // The file is optional, so the next argument is taken only if it does not begin with
            // "--"; rfind with position 0 is a test of the beginning alone. With --replay --dev
            // the replay is empty and --dev is read in the next round. An explicitly empty
            // argument counts as a file and is refused by NonEmpty.
            const bool file = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
            options.replay = file ? NonEmpty(arg, value()) : std::string();
        } else if (arg == "--data-dir") {
            options.dataDir = NonEmpty(arg, value());
        } else {
            Fail("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the whole line is read, so the order in which options are given does not
    // matter.
    CheckCombinations(options);
    return options;
}

// The seed of a run without --seed: drawn afresh, and reported so that the run can be replayed.
std::uint64_t FreshSeed() {
    std::random_device device;
    // Each draw is an unsigned int: one fills the upper 32 bits, the other the lower. The cast
    // must come before the shift, because shifting a 32-bit value by 32 is undefined. Draws of 1
    // for the upper half and 5 for the lower give 4294967301.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Translates the options for the autoplay code and fills in the defaults for what was not given.
// The seed must already be set, as Run ensures, because reading an empty optional is undefined.
kickrally::AutoplayOptions AutoplayFrom(const Options& options) {
    kickrally::AutoplayOptions autoplay;
    autoplay.matches = options.matches.value_or(1);
    autoplay.opponent = options.opponent.value_or("");
    autoplay.seed = *options.seed;
    autoplay.json = options.json;
    autoplay.buyUpgrades = !options.noUpgrades;
    autoplay.bonus = options.bonus;
    // Progress is asked for only when the error output is a terminal, so a redirected one is not
    // filled with it.
    autoplay.progress = isatty(STDERR_FILENO) != 0;
    autoplay.jobs = options.jobs.value_or(1);
    return autoplay;
}

// Headless, or without a display: the scripted user plays, the ladder or single matches.
int Autoplay(platform::Engine& engine, kickrally::GameAssets& assets, const Options& options) {
    // A --headless start reaches this function for the ladder alone, since Run sends other
    // headless autoplay to ParallelAutoplay. Single matches and bonus stages arrive here when a
    // window run finds no display.
    if (options.tournament) {
        return kickrally::RunTournament(engine, assets, AutoplayFrom(options));
    }
    return kickrally::RunAutoplay(engine, assets, AutoplayFrom(options));
}

// In the window: the ladder (the scripted user playing it with --autoplay), or one match
// against the named opponent. Returns the objects that outlive the scene, for a run without a
// display to remove before it plays headless.
std::vector<platform::SceneObject*> StartInTheWindow(platform::Engine& engine,
                                                     kickrally::GameAssets& assets,
                                                     const Options& options) {
    if (options.opponent || options.bonus) {
        // CheckCombinations refuses --bonus together with --opponent, so the order of the two
        // tests does not matter.
        if (options.bonus) {
            kickrally::PongLauncher::LaunchOnRepeat();
        } else {
            // Dereferenced without a test because Run has already refused a name that FindOpponent
            // does not know.
            kickrally::SingleMatch::Launch(*assets.FindOpponent(*options.opponent));
        }
        if (options.autoplay) {
            engine.CreateObject("ScriptedUser").AddComponent<kickrally::ScriptedUser>();
        }
        return {};
    }
    // The splash first: the ladder's first match loads behind it.
    std::vector<platform::SceneObject*> started{&kickrally::ShowSplashScreen(engine).gameObject(),
                                                &kickrally::StartLadder(engine, assets)};
    if (options.autoplay) {
        platform::SceneObject& player = engine.CreateObject("LadderPlayer");
        player.AddComponent<kickrally::LadderPlayer>();
        // Listed with the splash and the ladder so that the fallback without a display removes it
        // too, before Autoplay sets up its own play on the same engine.
        started.push_back(&player);
    }
    return started;
}

// Plays one whole run and returns the exit status. The modes are tried in a fixed order: balance
// report, headless replay, headless autoplay of matches or stages, replay in the window, then the
// runs that use the engine built here. Those earlier modes get the engine options instead and
// return before it exists. The options are a copy, so what is filled in here does not reach main.
int Run(Options options) {
    auto assets = kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());
    // Refused before the data folder is touched, and with the same status 2 as other mistakes on
    // the command line. Later lookups of this name rely on the test.
    if (options.opponent && !assets->FindOpponent(*options.opponent)) {
        std::fprintf(stderr, "kickrally: %s\n", assets->UnknownOpponent(*options.opponent).c_str());
        return 2;
    }

    platform::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.dataFolder = platform::ResolveDataFolder(options.dataDir);
    // The folder has to exist before it can be locked.
    platform::EnsureFolder(engineOptions.dataFolder);
    // Held in a local object until Run returns, so it covers every mode below. The engine is
    // declared later and is therefore destroyed first, while the lock object still exists.
    platform::FolderLock folderLock(engineOptions.dataFolder);
    if (folderLock.TakenByAnother()) {
        std::fprintf(stderr, "kickrally: the game is already running with the data folder %s\n",
                     engineOptions.dataFolder.c_str());
        return 1;
    }
    // Kept in this call's copy alone: when main runs the game again after the Replays screen, a
    // run without --seed draws a new one.
    if (!options.seed) {
        options.seed = FreshSeed();
    }
    // There are two generators to seed, this one and the one behind the shuffles. Both need the
    // same reported number, or a repeated run would part from the first.
    platform::Random::Seed(*options.seed);
    kickrally::ExtensionMethods::SeedShuffle(*options.seed);

    platform::Log::SetConsoleShowsInfo(options.verbose);
    if (options.balance) {
        kickrally::BalanceOptions balance;
        // Passing the member to value_or keeps the report's own default when --matches is missing.
        balance.matches = options.matches.value_or(balance.matches);
        balance.jobs = options.jobs.value_or(1);
        balance.seed = *options.seed;
        balance.json = options.json;
        balance.chart = options.chart.value_or("");
        balance.progress = isatty(STDERR_FILENO) != 0;
        return kickrally::RunBalance(assets, engineOptions, balance);
    }
    if (options.headless && options.replay) {
        return kickrally::PlayReplayHeadless(assets, *options.replay, options.json, engineOptions);
    }
    // Taken with one job too, so --jobs changes a number and not the path. The ladder is left out
    // and goes on to the engine below.
    if (options.headless && options.autoplay && !options.tournament) {
        return kickrally::ParallelAutoplay(assets, engineOptions).Run(AutoplayFrom(options));
    }
    platform::Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
    if (options.replay) {
        // The replay modes return before LanguageChoice reads the settings store, so they take the
        // system's language.
        platform::Translation::Use(platform::Translation::SystemLanguage());
        platform::RendererOptions renderer;
        renderer.pictureFolder = assets->folder / "pictures";
        // Empty means that --replay was given alone, or that main opened the screen for the start
        // menu. In the second case replaysFromGame is set as well.
        if (options.replay->empty()) {
            return kickrally::RunReplaysScreen(assets, engineOptions, {}, renderer,
                                               options.replaysFromGame);
        }
        return kickrally::WatchReplay(assets, *options.replay, engineOptions, {}, renderer,
                                      options.frames);
    }
    platform::Engine engine(engineOptions);
    // Applied before the scenes are registered and the first one is loaded.
    kickrally::LanguageChoice::Apply(engine.settings());
    // A match against a named opponent in the window is recorded from its very start, and so is
    // the ladder played by a person (the scripted player presses its buttons directly, which a
    // replay would not see).
    std::optional<kickrally::Replay> replay;
    // True for a person's ladder run in the window; it also chooses between BeginLadder and Begin
    // for the keeper further down. --headless and --screenshot are tested separately on the next
    // line.
    const bool ladder = !options.opponent && !options.bonus && !options.autoplay;
    if (!options.headless && !options.screenshot && (options.opponent || ladder)) {
        // Begun before the scenes are registered and loaded, so that nothing of the match comes
        // ahead of the recording. The name stored is the opponent's own, not the text typed, which
        // may be a template name or in another case.
        replay = kickrally::BeginReplay(
            engine, *assets, *options.seed,
            options.opponent ? assets->FindOpponent(*options.opponent)->name() : "",
            kickrally::Scenes::Normal,
            options.dev ? kickrally::MatchSetUp::WindowWithDeveloperAids
                        : kickrally::MatchSetUp::Window);
    }
    kickrally::RegisterScenes(engine, assets);
    // Sound only where a person listens: not headless, not for a screenshot.
    if (!options.headless && !options.screenshot) {
        engine.audio().AttachSettings(engine.settings());
        engine.audio().OpenDeviceAtNextFrame();
    }
    engine.scenes().LoadScene(kickrally::kStartupScene);
    kickrally::BuildDeveloperAids(engine, options.dev);
    // The seed is logged even when it was drawn here, so the run can be repeated with --seed.
    platform::Log::Info(std::string("kickrally ") + KICKRALLY_VERSION + " started, seed " +
                        std::to_string(*options.seed));

    // Just the autoplayed ladder is left for this branch; the other headless autoplay returned
    // further up.
    if (options.headless && options.autoplay) {
        return Autoplay(engine, *assets, options);
    }
    platform::LoopOptions loop;
    loop.headless = options.headless;
    loop.renderer.pictureFolder = assets->folder / "pictures";
    // A headless run without --autoplay has nobody to end it, so it gets a fixed number of frames
    // when --frames is missing.
    if (options.headless) {
        loop.frames = options.frames.value_or(kDefaultHeadlessFrames);
        return platform::RunLoop(engine, loop);
    }
    // Passed on as it is, possibly empty: a window gets no default frame count.
    loop.frames = options.frames;
    if (options.screenshot) {
        // Without --frames the first frame is the one saved.
        loop.screenshot =
            platform::ScreenshotRequest{options.frames.value_or(1), *options.screenshot};
    }
    // The stored choice goes to the engine first, and the window then takes the engine's answer,
    // so the two start out in agreement.
    engine.SetFullscreen(kickrally::SettingsPanel::Fullscreen(engine.settings()));
    loop.window.fullscreen = engine.fullscreen();
    std::vector<platform::SceneObject*> started = StartInTheWindow(engine, *assets, options);
    // The keeper takes over the replay by move, so the local one must not be used after this. Its
    // object joins the started list, and so is removed with the others if there is no display.
    if (replay) {
        kickrally::ReplayKeeper& keeper =
            ladder ? kickrally::ReplayKeeper::BeginLadder(engine, std::move(*replay))
                   : kickrally::ReplayKeeper::Begin(engine, std::move(*replay));
        started.push_back(&keeper.gameObject());
    }
    // Captures locals by reference, which holds because RunLoop is called from this same function
    // and they outlive it. The objects go first, so the ladder and splash meant for the window do
    // not run on beside the scripted play.
    loop.withoutDisplay = [&]() {
        // Without a display the game plays itself headless, as `--headless --autoplay` does.
        for (platform::SceneObject* object : started) {
            engine.Destroy(*object);
        }
        engine.audio().CloseOutput();
        return Autoplay(engine, *assets, options);
    };
    return platform::RunLoop(engine, loop);
}

}  // namespace

// The process ends with 0 for --help and --version, 2 for a wrong command line or an unknown
// opponent, 3 for bad game data or a bad replay, and 1 for any other exception or a data folder in
// use. Otherwise the status is what the chosen mode returned.
int main(int argc, char** argv) {
    platform::Heap::KeepFreedMemory();
    // Stands outside the try block because it reports its own errors and exits.
    Options options = ParseOptions(argc, argv);
    try {
        int status = Run(options);
        // The start menu's Replays: the game closes for the Replays screen, and its Back starts
        // the game again.
        while (kickrally::TakeReplaysScreenRequest()) {
            // Changed in a copy, so that a return to the game uses the options it was started
            // with.
            Options replays = options;
            // An empty text, not an empty optional: this is what makes Run open the Replays
            // screen.
            replays.replay = std::string();
            replays.replaysFromGame = true;
            // Its status is dropped. If the user leaves the screen without Back, the process ends
            // with the status of the game run before it.
            Run(replays);
            if (!kickrally::TakeBackToGame()) {
                break;
            }
            // Starts from the beginning: assets are loaded, the folder is locked and the engine is
            // built anew. The loop then asks again, so the user can go back and forth as often as
            // wanted.
            status = Run(options);
        }
        return status;
    } catch (const platform::DataError& error) {
        // Handlers are tried in order, so the two specific ones have to stand before
        // std::exception, which would otherwise catch them if they derive from it and turn their
        // status 3 into 1.
        std::fprintf(stderr, "kickrally: bad game data: %s\n", error.what());
        return 3;
    } catch (const kickrally::ReplayError& error) {
        std::fprintf(stderr, "kickrally: %s\n", error.what());
        return 3;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kickrally: %s\n", error.what());
        return 1;
    }
}
