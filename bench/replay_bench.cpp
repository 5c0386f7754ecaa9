// What watching a replay costs: seeking to the end of a match of at least a minute, which plays
// it again from its start without drawing, as the replay's bar does to seek back; and the size
// of its file.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "autoplay/autoplay.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "replay/replay_match.hpp"
#include "replay/replay_recorder.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using namespace kickrally;

constexpr int kMinuteOfFrames = 3600;

// The first autoplayed match, from seed 1 on, that lasts a minute of game.
struct LongMatch {
    LongMatch() {
        platform::Log::SetConsoleEnabled(false);
        assets = LoadGameAssets(DefaultAssetFolder());
        CharacterConfig& opponent = assets->characters.characters.back();
        for (std::uint64_t seed = 1; seed < 200 && replay.frameTimes.size() < kMinuteOfFrames;
             ++seed) {
            platform::Random::Seed(seed);
            ExtensionMethods::SeedShuffle(seed);
            platform::EngineOptions options;
            options.dataFolder = folder.Path();
            platform::Engine engine(options);
            Replay begun = BeginReplay(engine, *assets, seed, opponent.name(), Scenes::Normal,
                                       MatchSetUp::Autoplay);
            SetUpMatch(engine, assets, MatchSetUp::Autoplay);
            ReplayRecorder recorder(engine, std::move(begun));
            std::string failure;
            std::optional<MatchReport> report = PlayMatch(engine, opponent, failure, seed);
            if (report) {
                replay = recorder.Finish(*report);
            }
        }
    }
    test_support::TempFolder folder{"kickrally-bench-replay"};
    std::shared_ptr<GameAssets> assets;
    Replay replay;
};

void BM_SeekToTheEndOfAMinuteLongMatch(benchmark::State& state) {
    static LongMatch match;
    for (auto _ : state) {
        ReplayMatch played(match.assets, match.replay, {});
        played.PlayTo(played.frames());
        benchmark::DoNotOptimize(played.Report());
    }
    double seconds = 0;
    for (double frame : match.replay.frameTimes) {
        seconds += frame;
    }
    state.counters["match_seconds"] = seconds;
    state.counters["file_bytes"] = static_cast<double>(EncodeReplay(match.replay).size());
}
BENCHMARK(BM_SeekToTheEndOfAMinuteLongMatch)->Unit(benchmark::kMillisecond);

}  // namespace
