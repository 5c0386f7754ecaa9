#include "foundation/game_memory.hpp"

#include <vector>

#include "platform/engine.hpp"

namespace kickrally {

namespace {
// Filled as the program starts, before any game, by the owners' static members.
std::vector<void (*)()>& Forgetters() {
    static std::vector<void (*)()> forgetters;
    return forgetters;
}
}  // namespace

GameMemory::Forgets::Forgets(void (*forget)()) {
    Forgetters().push_back(forget);
}

void GameMemory::Forget() {
    for (void (*forget)() : Forgetters()) {
        forget();
    }
}

void GameMemory::Register(platform::Engine& engine) {
    engine.AddGameEndedHook(&GameMemory::Forget);
}

}  // namespace kickrally
