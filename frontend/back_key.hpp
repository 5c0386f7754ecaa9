#pragma once
// What Escape does: the screen in front goes back. Each screen that can be left that way says so
// when it opens and stops saying so when it closes; the most recently opened one still open is
// the one in front. With none open, Escape is the match's pause.

#include <functional>
#include <string>

#include "foundation/game_memory.hpp"

namespace kickrally {

class BackKey {
  public:
    // `owner` is now in front, and Escape runs `back` (which is expected to close it).
    static void Open(const void* owner, std::function<void()> back);
    static void Close(const void* owner);
    // Runs the back of the screen in front; false when no screen is open.
    static bool Back();
    static bool AnyOpen();
    static void Forget();

  private:
    // The screens in front are forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { Forget(); }};
};

}  // namespace kickrally
