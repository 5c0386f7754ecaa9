#pragma once
// Balance runs over several cores: the matches of a headless autoplay spread over worker
// processes, their reports merged in match order. Each match is played in an engine of its own
// and seeded from the run's seed and its place in the run, so that a seed reports the same
// whatever the number of workers, and a run replays byte for byte.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "autoplay/autoplay.hpp"
#include "platform/engine.hpp"

namespace kickrally {

class ParallelAutoplay {
  public:
    ParallelAutoplay(std::shared_ptr<GameAssets> assets, platform::EngineOptions engineOptions);
    ~ParallelAutoplay();

    // Plays options.matches matches over options.jobs workers and reports them; the exit
    // status as RunAutoplay's.
    int Run(const AutoplayOptions& options);

    // The matches played, in match order, up to the first that failed.
    struct Played {
        std::vector<MatchReport> reports;
        std::optional<MatchFailure> failure;
    };
    // Plays them without a report; the opponent's name must be known.
    Played Play(const AutoplayOptions& options);

    // The seed of the match at `index` in a run seeded with `seed`.
    static std::uint64_t MatchSeed(std::uint64_t seed, int index);

  private:
    struct Outcome {
        std::optional<MatchReport> report;
        std::string failure;
        // The match's replay file.
        std::string replay;
    };

    // A worker process: the pipe its outcomes come back through, and the one that orders it
    // the index of its next match (closed when there is none).
    struct Worker {
        pid_t pid;
        int results;
        int orders;
        std::string pending;  // the part of a line read so far
    };

    Outcome PlayOne(int index) const;
    void Work(int orders, int out) const;
    void Gather(std::vector<Worker>& workers, std::vector<Outcome>& outcomes) const;
    void KeepTutorial(const nlohmann::json& flags) const;

    std::shared_ptr<GameAssets> assets_;
    platform::EngineOptions engineOptions_;
    AutoplayOptions options_;
    std::vector<CharacterConfig*> opponents_;
    // Opened once in each process that plays matches, not once a match.
    mutable std::unique_ptr<platform::SettingsStore> settings_;
    // Set in a worker process, which plays on a copy of the store.
    bool inWorker_ = false;
    // The tutorial flags ("tutorial/firstSwipe", "tutorial/firstReturn") the run started with.
    std::pair<int, int> tutorialAtStart_{0, 0};
};

}  // namespace kickrally
