#include "diagnostics/memory_usage_tracker.hpp"

#include <string>

#include "foundation/logger.hpp"
#include "foundation/timed_routines.hpp"
#include "platform/heap.hpp"

namespace kickrally {

namespace {
constexpr int kPlainLevel = 3;
}

void MemoryUsageTracker::Start() {
    StartRoutine(LogEverySecond());
}

// There is no collector to run first: freed memory leaves the figure at once.
platform::Routine MemoryUsageTracker::LogEverySecond() {
    while (true) {
        co_await TimedRoutines::WaitGameTime(1);
        std::size_t megabytes = platform::Heap::BytesInUse() >> 20;
        Logger::Log("Memory Usage: " + std::to_string(megabytes) + "MB", kPlainLevel);
    }
}

}  // namespace kickrally
