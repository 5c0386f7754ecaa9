/*
 * Plays a run of matches, in this process or over forked workers, and returns their reports in
 * match order. Play picks the way: with one worker it calls PlayOne in a loop, otherwise its
 * children sit in Work while Gather sends them indices through one pipe and reads JSON lines back
 * through another. Outcomes are stored by match index, so the order in which they arrive does not
 * matter. The options, the opponents and inWorker_ must be set before a child starts Work, since
 * PlayOne reads them there.
 */
#include "autoplay/parallel_autoplay.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "foundation/extension_methods.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "progression/level_manager.hpp"
#include "replay/replay_library.hpp"
#include "replay/replay_match.hpp"
#include "replay/replay_recorder.hpp"
#include "scenes/scenes.hpp"

namespace kickrally {
namespace {

// One outcome a line, from a worker to the run: {"index", then the report or "failure"}.
std::string Encode(int index, const std::optional<MatchReport>& r, const std::string& failure,
                   const std::string& replay) {
    // The report travels as a bare array without names, so the order of its values here and the
    // indices in DecodeReport have to change together.
    nlohmann::json line{{"index", index}, {"replay", replay}};
    if (!r) {
        line["failure"] = failure;
    } else {
        line["report"] = {r->opponent,
                          r->playerScore,
                          r->enemyScore,
                          r->playerWon,
                          r->rallies,
                          r->playerKicks,
                          r->enemyKicks,
                          r->longestRally,
                          r->frames,
                          r->bonus,
                          r->coins,
                          r->barrelsHit,
                          r->misses,
                          r->gameSeconds,
                          {r->lostByPlayer.out, r->lostByPlayer.net, r->lostByPlayer.missed},
                          {r->lostByEnemy.out, r->lostByEnemy.net, r->lostByEnemy.missed},
                          r->specialPoints};
    }
    // An unindented dump is a single line and escapes line breaks inside strings, so the newline
    // added here is the only one and Gather can split on it.
    return line.dump() + "\n";
}

// Reads Encode's array by position. Elements 14 and 15 are arrays themselves, each holding out,
// net and missed in that order.
MatchReport DecodeReport(const nlohmann::json& a) {
    MatchReport r;
    r.opponent = a[0].get<std::string>();
    r.playerScore = a[1].get<int>();
    r.enemyScore = a[2].get<int>();
    r.playerWon = a[3].get<bool>();
    r.rallies = a[4].get<int>();
    r.playerKicks = a[5].get<int>();
    r.enemyKicks = a[6].get<int>();
    r.longestRally = a[7].get<int>();
    r.frames = a[8].get<int>();
    r.bonus = a[9].get<bool>();
    r.coins = a[10].get<int>();
    r.barrelsHit = a[11].get<int>();
    r.misses = a[12].get<int>();
    r.gameSeconds = a[13].get<float>();
    r.lostByPlayer = {a[14][0].get<int>(), a[14][1].get<int>(), a[14][2].get<int>()};
    r.lostByEnemy = {a[15][0].get<int>(), a[15][1].get<int>(), a[15][2].get<int>()};
    r.specialPoints = a[16].get<int>();
    return r;
}

// The first match's line also carries the tutorial's flags as that match left them.
std::string WithTutorial(const std::string& encoded, const platform::SettingsStore& store) {
    nlohmann::json line = nlohmann::json::parse(encoded);
    line["tutorial"] = {store.GetInt(TutorialManager::kFirstSwipeKey, 0),
                        store.GetInt(TutorialManager::kFirstReturnKey, 0)};
    return line.dump() + "\n";
}

bool WriteAll(int fd, const std::string& text) {
    // A pipe may take only part of the bytes in one call, so the rest is offered again from where
    // the last write stopped. Empty text succeeds without a write.
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // Play ignores SIGPIPE before it forks, so writing to a pipe whose reader is gone comes
        // back as an error here and does not end the process.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ParallelAutoplay::ParallelAutoplay(std::shared_ptr<GameAssets> assets,
                                   platform::EngineOptions engineOptions)
    : assets_(std::move(assets)), engineOptions_(std::move(engineOptions)) {}

ParallelAutoplay::~ParallelAutoplay() {
    // The store exists only if this process played a match itself. Workers leave through _exit,
    // which runs no destructors.
    if (settings_) {
        settings_->Save();
    }
}

// The result depends on nothing but the two arguments, so a match gets the same seed in whichever
// process it is played. The index counts from one here: with seed 0 and index 0, z would otherwise
// start at 0, which the steps below map to 0 again.
std::uint64_t ParallelAutoplay::MatchSeed(std::uint64_t seed, int index) {
    // SplitMix64 over the run's seed stepped by the index: neighbouring matches get unrelated
    // seeds.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    // The step constant and both multipliers are odd and each shift-and-xor can be undone, so two
    // different indices of one run cannot end up with the same seed.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

ParallelAutoplay::Outcome ParallelAutoplay::PlayOne(int index) const {
    const std::uint64_t seed = MatchSeed(options_.seed, index);
    // Both generators are seeded anew for every match, so the random numbers do not depend on
    // which matches this process played before.
    platform::Random::Seed(seed);
    ExtensionMethods::SeedShuffle(seed);
    if (!settings_) {
        // A worker plays on its own copy of the player's store, so that no two of them wait on
        // each other for it; the run keeps what the first match leaves of the tutorial.
        settings_ = std::make_unique<platform::SettingsStore>(
            engineOptions_.dataFolder / options_.storeFile,
            inWorker_ ? platform::SettingsStore::Opening::Snapshot
                      : platform::SettingsStore::Opening::ReadWrite);
    }
    // The first match of a run without preset values writes nothing here and so meets the tutorial
    // flags just as the player's store has them.
    if (index > 0 || !options_.storeValues.empty()) {
        // Written together, in one commit rather than one each.
        platform::SettingsStore::Transaction preset(*settings_);
        for (const auto& [key, value] : options_.storeValues) {
            settings_->SetInt(key, value);
        }
        // The tutorial belongs to the run's first match; the later ones start with it done, as
        // a person has it after the first, so that a run plays the same over any number of
        // workers.
        if (index > 0) {
            // Set after the preset values, so for the later matches these win even if storeValues
            // names the same keys.
            settings_->SetInt(TutorialManager::kFirstSwipeKey, 1);
            settings_->SetInt(TutorialManager::kFirstReturnKey, 1);
        }
        preset.Commit();
    }
    platform::EngineOptions options = engineOptions_;
    // The engine is only lent the store, which stays open in settings_ for this process's next
    // match and outlives the engine.
    options.sharedSettings = settings_.get();
    platform::Engine engine(options);
    Outcome outcome;
    // A bonus stage has no opponent and records no replay, so the outcome's replay path stays
    // empty.
    if (options_.bonus) {
        SetUpMatch(engine, assets_, MatchSetUp::Autoplay);
        outcome.report = PlayBonusStage(engine, outcome.failure);
        return outcome;
    }
    // Opponents are met in turn: with three of them, indices 0, 1, 2, 3 give opponents 0, 1, 2 and
    // 0 again. The list must not be empty, which Run checks before it calls Play.
    CharacterConfig& opponent = *opponents_[index % opponents_.size()];
    Replay replay =
        BeginReplay(engine, *assets_, seed, opponent.name(), Scenes::Normal, MatchSetUp::Autoplay);
    SetUpMatch(engine, assets_, MatchSetUp::Autoplay);
    LevelManager::tournamentsWon = options_.tournamentsWon;
    platform::Log::Info("autoplay match " + std::to_string(index + 1) + " of a run seeded " +
                        std::to_string(options_.seed) + ", match seed " + std::to_string(seed));
    ReplayRecorder recorder(engine, std::move(replay));
    outcome.report = PlayMatch(engine, opponent, outcome.failure, seed);
    if (!options_.keepReplays) {
        return outcome;
    }
    // A failed match keeps its replay too. With no report to store, it gets one that names the
    // opponent and leaves the other fields at their defaults.
    MatchReport unplayed;
    unplayed.opponent = opponent.name();
    MatchReport played = outcome.report.value_or(unplayed);
    // A replay that cannot be kept costs only the replay: the error is logged, the path stays
    // empty and the match's report still counts. Seed 5 and index 0 give the name "seed5-match1".
    try {
        outcome.replay = KeepReplay(engine.dataFolder(), recorder.Finish(played),
                                    "seed" + std::to_string(options_.seed) + "-match" +
                                        std::to_string(index + 1))
                             .string();
    } catch (const std::runtime_error& error) {
        platform::Log::Warning(std::string("The match's replay is not kept: ") + error.what());
    }
    return outcome;
}

void ParallelAutoplay::Work(int orders, int out) const {
    // Plays the match of each index the run sends, until the run closes the orders.
    int index = 0;
    // An order is the raw bytes of an int, as both ends are the same program. Once the run has
    // closed its end, read returns 0 and the loop ends.
    while (read(orders, &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        Outcome outcome = PlayOne(index);
        std::string line = Encode(index, outcome.report, outcome.failure, outcome.replay);
        if (index == 0) {
            line = WithTutorial(line, *settings_);
        }
        // The line is written before the report is looked at, so a failure still reaches the run.
        // Returning leads to _exit in Play, and Gather sees the results pipe end.
        if (!WriteAll(out, line) || !outcome.report) {
            return;
        }
    }
}

// The player's store gets from a worker's first match what that match would have written to
// it when played in this process.
void ParallelAutoplay::KeepTutorial(const nlohmann::json& flags) const {
    platform::SettingsStore store(engineOptions_.dataFolder / options_.storeFile);
    platform::SettingsStore::Transaction keep(store);
    store.SetInt(TutorialManager::kFirstSwipeKey, flags.at(0).get<int>());
    store.SetInt(TutorialManager::kFirstReturnKey, flags.at(1).get<int>());
    keep.Commit();
}

void ParallelAutoplay::Gather(std::vector<Worker>& workers, std::vector<Outcome>& outcomes) const {
    // Matches are handed out one at a time as workers finish, so that long matches do not
    // leave one worker with a longer share; after a failure no more are handed out.
    int next = 0, done = 0;
    // Once set, no new match is handed out, but those already being played still finish and their
    // outcomes are read.
    bool failed = false;
    // While the run's first match shows the tutorial the others wait, so that none of them
    // reads the tutorial's flags before the first match has written them.
    const bool firstAlone = tutorialAtStart_ != std::pair<int, int>{1, 1};
    bool firstHeard = false;
    std::vector<Worker*> waiting;
    // Parks the worker, sends it the next index, or closes its orders pipe, which is what ends its
    // loop in Work. Each worker has at most one match in hand: with five matches and two workers,
    // 0 and 1 go out and whoever answers first gets 2.
    auto order = [&](Worker& worker) {
        if (worker.orders < 0) {
            return;
        }
        // At next == 1 only match 0 has gone out. After a failure nobody is parked, so that the
        // pipe gets closed below.
        if (firstAlone && !firstHeard && next == 1 && !failed) {
            waiting.push_back(&worker);
            return;
        }
        const std::string bytes(reinterpret_cast<const char*>(&next), sizeof next);
        // The index advances only after it was written, so if this worker's pipe is broken the
        // same match goes to the next worker that asks.
        if (!failed && next < options_.matches && WriteAll(worker.orders, bytes)) {
            ++next;
            return;
        }
        close(worker.orders);
        worker.orders = -1;
    };
    // Entry w belongs to workers[w] throughout. A finished worker keeps its entry with fd -1,
    // which poll skips.
    std::vector<pollfd> polls;
    for (Worker& worker : workers) {
        order(worker);
        polls.push_back({worker.results, POLLIN, 0});
    }
    for (std::size_t open = workers.size(); open > 0;) {
        if (poll(polls.data(), polls.size(), -1) < 0) {
            return;  // the matches not heard of are reported as failed
        }
        for (std::size_t w = 0; w < polls.size(); ++w) {
            if (polls[w].fd < 0 || !(polls[w].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            Worker& worker = workers[w];
            char buffer[4096];
            ssize_t n = read(polls[w].fd, buffer, sizeof buffer);
            // The worker has exited, or its pipe failed. Bytes it wrote before exiting are read
            // first, so no complete line is lost.
            if (n <= 0) {
                close(polls[w].fd);
                polls[w].fd = -1;
                if (worker.orders >= 0) {
                    close(worker.orders);
                    worker.orders = -1;
                }
                --open;
                if (!firstHeard) {
                    // The first match's worker died unheard: the run ends there.
                    firstHeard = failed = true;
                    // With failed already set, order closes the pipes of the parked workers. Left
                    // waiting they would stay blocked in read, and this loop would never see their
                    // results end.
                    for (Worker* other : std::exchange(waiting, {})) {
                        order(*other);
                    }
                }
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(n));
            // One read may stop in the middle of a line, so only the complete lines are taken and
            // the remainder waits in pending for the next read.
            for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
                nlohmann::json line = nlohmann::json::parse(worker.pending.substr(0, end));
                worker.pending.erase(0, end + 1);
                const std::size_t index = line["index"].get<std::size_t>();
                if (line.contains("tutorial")) {
                    // Stored before the parked workers are released below, because each of them
                    // opens its copy of the store only at its first match.
                    KeepTutorial(line["tutorial"]);
                }
                Outcome& outcome = outcomes.at(index);
                outcome.replay = line.value("replay", "");
                if (line.contains("report")) {
                    outcome.report = DecodeReport(line["report"]);
                } else {
                    outcome.failure = line["failure"].get<std::string>();
                    failed = true;
                }
                if (options_.progress) {
                    ShowProgress(++done, options_.matches);
                }
                if (index == 0) {
                    firstHeard = true;
                    // The parked workers are served before the one that just answered, so they
                    // take the next indices. The exchange empties the list before order runs, as
                    // order may add to it.
                    for (Worker* other : std::exchange(waiting, {})) {
                        order(*other);
                    }
                }
                order(worker);
            }
        }
    }
}

int ParallelAutoplay::Run(const AutoplayOptions& options) {
    if (Opponents(*assets_, options.opponent).empty()) {
        std::fprintf(stderr, "kickrally: %s\n", assets_->UnknownOpponent(options.opponent).c_str());
        return 2;
    }
    Played played = Play(options);
    if (!options.json) {
        for (std::size_t i = 0; i < played.reports.size(); ++i) {
            PrintMatch(static_cast<int>(i) + 1, played.reports[i]);
        }
    }
    return ReportRun(options, played.reports, played.failure);
}

ParallelAutoplay::Played ParallelAutoplay::Play(const AutoplayOptions& options) {
    options_ = options;
    opponents_ = Opponents(*assets_, options.opponent);
    if (options.progress) {
        platform::Log::SetBeforeConsoleLine(WipeProgress);
    }
    {
        // Also makes and configures the store before any worker starts, so that the workers
        // find it ready and do not all race to do it.
        platform::SettingsStore store(engineOptions_.dataFolder / options.storeFile);
        tutorialAtStart_ = {store.GetInt(TutorialManager::kFirstSwipeKey, 0),
                            store.GetInt(TutorialManager::kFirstReturnKey, 0)};
    }
    std::vector<Outcome> outcomes(static_cast<std::size_t>(options.matches));
    // Never more workers than matches: eight jobs for three matches give three, and zero jobs give
    // one. There must be at least one match, as clamp needs its lower bound not to exceed the
    // upper.
    const int workers = std::clamp(options.jobs, 1, options.matches);
    if (workers == 1) {
        // Stops after the first match without a report, as Gather does. The i == 0 test keeps the
        // look back from reading before the start of the vector.
        for (int i = 0; i < options.matches && (i == 0 || outcomes[i - 1].report); ++i) {
            outcomes[i] = PlayOne(i);
            if (options.progress) {
                ShowProgress(i + 1, options.matches);
            }
        }
    } else {
        std::vector<Worker> children;
        std::signal(SIGPIPE, SIG_IGN);  // a worker that died shows as a closed pipe
        // Text still buffered at the fork would be copied into each child and could be printed
        // more than once.
        std::fflush(nullptr);
        for (int w = 0; w < workers; ++w) {
            int results[2], orders[2];
            if (pipe(results) != 0 || pipe(orders) != 0) {
                std::perror("kickrally: pipe");
                return {{}, MatchFailure{1, "", "no worker process could be started", ""}};
            }
            pid_t child = fork();
            if (child == 0) {
                close(results[0]);
                close(orders[1]);
                // The child inherits the run's ends of the earlier workers' pipes. Holding on to
                // an orders end would keep that worker from seeing it close.
                for (const Worker& other : children) {
                    close(other.results);
                    close(other.orders);
                }
                inWorker_ = true;
                Work(orders[0], results[1]);
                // Ends the child without running the destructors and exit handlers it inherited
                // from the run.
                _exit(0);
            }
            // The run must drop its copies of the child's ends, or reading the results would not
            // come to an end when the child exits.
            close(results[1]);
            close(orders[0]);
            // The run goes on with the workers already started. If there are none, Gather returns
            // at once and the first match is reported as failed.
            if (child < 0) {
                std::perror("kickrally: fork");
                close(results[0]);
                close(orders[1]);
                break;
            }
            children.push_back({child, results[0], orders[1], {}});
        }
        Gather(children, outcomes);
        for (const Worker& child : children) {
            waitpid(child.pid, nullptr, 0);
        }
    }

    if (options.progress) {
        WipeProgress();
        platform::Log::SetBeforeConsoleLine(nullptr);
    }
    Played played;
    // The reports end at the first gap: if matches 1 and 3 have reports and 2 has none, only match
    // 1 is returned, with match 2 as the failure.
    for (int i = 0; i < options.matches && !played.failure; ++i) {
        const Outcome& outcome = outcomes[i];
        if (!outcome.report) {
            std::string reason =
                outcome.failure.empty() ? "its worker stopped before playing it" : outcome.failure;
            played.failure = MatchFailure{
                i + 1, options_.bonus ? "bonus" : opponents_[i % opponents_.size()]->name(), reason,
                outcome.replay};
            std::fprintf(stderr, "kickrally: match %d failed: %s\n", i + 1, reason.c_str());
            break;
        }
        played.reports.push_back(*outcome.report);
    }
    return played;
}

}  // namespace kickrally
