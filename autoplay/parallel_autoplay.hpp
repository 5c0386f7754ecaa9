#pragma once
// Balance runs over several cores: the matches of a headless autoplay spread over worker
// processes, their reports merged in match order. Each match is played in an engine of its own
// and seeded from the run's seed and its place in the run, so that a seed reports the same
// whatever the number of workers, and a run replays byte for byte.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay.hpp"
#include "platform/engine.hpp"

namespace kickrally {

class ParallelAutoplay {
  public:
    ParallelAutoplay(std::shared_ptr<GameAssets> assets, platform::EngineOptions engineOptions);
    ~ParallelAutoplay();

    // Plays options.matches matches over options.jobs workers; the exit status as RunAutoplay's.
    int Run(const AutoplayOptions& options);

    // The seed of the match at `index` in a run seeded with `seed`.
    static std::uint64_t MatchSeed(std::uint64_t seed, int index);

  private:
    struct Outcome {
        std::optional<MatchReport> report;
        std::string failure;
    };

    Outcome PlayOne(int index) const;
    // Plays matches first, first + stride, ... and writes their outcomes to `out`.
    void Work(int first, int stride, int out) const;
    void Gather(std::vector<int>& inputs, std::vector<Outcome>& outcomes) const;

    std::shared_ptr<GameAssets> assets_;
    platform::EngineOptions engineOptions_;
    AutoplayOptions options_;
    std::vector<CharacterConfig*> opponents_;
    // Opened once in each process that plays matches, not once a match.
    mutable std::unique_ptr<platform::SettingsStore> settings_;
};

}  // namespace kickrally
