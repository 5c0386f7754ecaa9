// Costs of the settings store calls the game makes: a durable write (one committed, synced
// transaction) and a read.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// A store in a fresh temp folder, removed when the benchmark is done with it.
class BenchStore {
  public:
    BenchStore() {
        platform::Log::SetConsoleEnabled(false);
        store_.emplace(folder_.Path() / "settings.db");
    }
    ~BenchStore() {
        store_.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    platform::SettingsStore& Store() { return *store_; }

  private:
    test_support::TempFolder folder_{"kickrally-bench"};
    std::optional<platform::SettingsStore> store_;
};

void BM_SettingsStoreSetInt(benchmark::State& state) {
    BenchStore bench;
    int coins = 0;
    for (auto _ : state) {
        bench.Store().SetInt("coins", ++coins);
    }
}
BENCHMARK(BM_SettingsStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_SettingsStoreGetInt(benchmark::State& state) {
    BenchStore bench;
    for (int i = 0; i < 200; ++i) {
        bench.Store().SetInt("upgrade_" + std::to_string(i), i);
    }
    bench.Store().SetInt("coins", 1500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.Store().GetInt("coins"));
    }
}
BENCHMARK(BM_SettingsStoreGetInt);

}  // namespace
