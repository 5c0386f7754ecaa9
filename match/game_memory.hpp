#pragma once
// What the game keeps across scenes in process-wide records: the current opponent and the user's
// record (pointers into the designer data), the match's state, the special kick's switch, the
// tutorial flags, the ladder's count and the analytics' tallies. They are forgotten in this one
// place when a game ends, so that no record outlives the data it points into and the next game
// (or test) starts as a first one does.

namespace platform {
class Engine;
}

namespace kickrally {

class GameMemory {
  public:
    // Every record back to its value at start-up.
    static void Forget();
    // Has `engine` forget the records when it shuts down.
    static void Register(platform::Engine& engine);
};

}  // namespace kickrally
