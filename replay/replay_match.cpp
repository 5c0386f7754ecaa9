/*
 * Rebuilds a recorded match in a separate engine and plays it frame by frame, feeding in the
 * recorded inputs and frame times. The constructor turns down a replay that does not fit this
 * game, then fills the settings store and seeds the generators before the engine and its scenes
 * are made. Step plays one frame and compares one byte of state with the recording; PlayTo and
 * PlayReplayThrough are built on it. A ReplayRecorder attached to the new engine supplies the
 * bytes to compare.
 */
#include "replay/replay_match.hpp"

#include <climits>

#include "analytics/analytics_manager.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/developer_aids.hpp"
#include "scenes/scenes.hpp"

namespace kickrally {
namespace {

constexpr const char* kInMemory = ":memory:";

// Whole numbers outside the range of int are left out, and doubles narrow to the float that
// SetFloat is given.
void Restore(platform::SettingsStore& store,
             const std::vector<platform::SettingsStore::Entry>& progress) {
    for (const auto& entry : progress) {
        if (const long long* number = std::get_if<long long>(&entry.value)) {
            if (*number >= INT_MIN && *number <= INT_MAX) {
                store.SetInt(entry.key, static_cast<int>(*number));
            }
        } else if (const double* real = std::get_if<double>(&entry.value)) {
            store.SetFloat(entry.key, static_cast<float>(*real));
        } else {
            store.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
}

}  // namespace

// Returns the first reason found. The roster check also lets the rest of the class dereference
// FindOpponent's result for this opponent.
std::string ReplayMismatch(const Replay& replay, GameAssets& assets) {
    if (replay.version != KICKRALLY_VERSION) {
        return "it was played on kickrally " + replay.version + ", this is " + KICKRALLY_VERSION;
    }
    if (replay.dataHash != DesignerDataHash(assets.folder)) {
        return "it was played with other designer data (the files under " + assets.folder.string() +
               " have changed since)";
    }
    if (!assets.FindOpponent(replay.opponent)) {
        return "its opponent \"" + replay.opponent + "\" is not in this game's roster";
    }
    return {};
}

void SetUpMatch(platform::Engine& engine, const std::shared_ptr<GameAssets>& assets,
                MatchSetUp setUp) {
    RegisterScenes(engine, assets);
    engine.scenes().LoadScene(kStartupScene);
    if (setUp != MatchSetUp::Autoplay) {
        BuildDeveloperAids(engine, setUp == MatchSetUp::WindowWithDeveloperAids);
    }
}

// The replay is kept by reference, so the caller's object must outlive this one.
ReplayMatch::ReplayMatch(std::shared_ptr<GameAssets> assets, const Replay& replay,
                         platform::EngineOptions engineOptions)
    : replay_(replay), assets_(std::move(assets)), store_(kInMemory) {
    if (std::string mismatch = ReplayMismatch(replay_, *assets_); !mismatch.empty()) {
        throw ReplayError("this replay cannot be played: " + mismatch);
    }
    // Progress goes in first: it may hold the recording key too, and the value set next must win.
    Restore(store_, replay_.progress);
    // A replay records no analytics: the match was recorded when it was played.
    store_.SetInt(AnalyticsManager::kRecordingKey, 0);
    // Seeded before the scenes are set up, so that random draws made during set-up also start from
    // the recorded seed.
    platform::Random::Seed(replay_.seed);
    ExtensionMethods::SeedShuffle(replay_.seed);
    engineOptions.sharedSettings = &store_;
    engineOptions.screenSize = replay_.screenSize;
    engine_ = std::make_unique<platform::Engine>(engineOptions);
    SetUpMatch(*engine_, assets_, replay_.setUp);
    if (replay_.ladder) {
        // As the window starts the ladder: the splash, then the ladder's first match behind it.
        ShowSplashScreen(*engine_);
        StartLadder(*engine_, *assets_);
    } else {
        SingleMatch::Launch(*assets_->FindOpponent(replay_.opponent), replay_.court);
        CountTheMatch();
    }
    // Only its state checks are read, so an empty Replay is enough to start from.
    recorder_ = std::make_unique<ReplayRecorder>(*engine_, Replay{});
}

void ReplayMatch::CountTheMatch() {
    platform::SceneObject& object = engine_->CreateObject("MatchRecorder");
    // A ladder's match is followed by the next scene: its count outlives it.
    engine_->DontDestroyOnLoad(object);
    match_ = &object.AddComponent<MatchRecorder>();
    match_->report.opponent = assets_->FindOpponent(replay_.opponent)->name();
}

// The recorder's destructor unhooks itself from the engine, so the engine must still exist then.
ReplayMatch::~ReplayMatch() {
    recorder_.reset();
    engine_.reset();
}

bool ReplayMatch::Step() {
    if (finished()) {
        return false;
    }
    const auto frame = static_cast<std::uint32_t>(frame_);
    // In a ladder the counting waits for the match's own first frame, and starts before that frame
    // is played.
    if (replay_.ladder && frame_ == replay_.matchStart) {
        CountTheMatch();
    }
    PlayInputs(replay_, nextInput_, frame, engine_->input(), engine_->screenSize());
    engine_->Frame(replay_.frameTimes[frame_]);
    const std::vector<std::uint8_t>& checks = recorder_->checks();
    // After frame 0 there must be exactly one check, after frame 1 two, and so on; another count
    // is itself a difference. Once one is found, later frames are no longer compared.
    if (!firstDifference_ &&
        (checks.size() != frame_ + 1 || checks.back() != replay_.stateChecks[frame_])) {
        firstDifference_ = frame_;
    }
    ++frame_;
    return true;
}

void ReplayMatch::PlayTo(std::size_t frame) {
    while (frame_ < frame && Step()) {
    }
}

MatchReport ReplayMatch::Report() const {
    MatchReport report;
    if (match_) {
        report = match_->report;
        // Frames before the match are not counted: with matchStart 300 and 420 frames played, the
        // report says 120.
        report.frames = static_cast<int>(frame_ - replay_.matchStart);
    }
    return report;
}

ReplayCheck PlayReplayThrough(std::shared_ptr<GameAssets> assets, const Replay& replay,
                              platform::EngineOptions engineOptions) {
    ReplayMatch match(std::move(assets), replay, std::move(engineOptions));
    match.PlayTo(match.frames());
    ReplayCheck check;
    check.report = match.Report();
    check.firstDifference = match.firstDifference();
    // The frame count is compared on its own, so a different length shows whatever the JSON holds.
    check.sameReport = ToJson(check.report) == ToJson(replay.report) &&
                       check.report.frames == replay.report.frames;
    return check;
}

}  // namespace kickrally
