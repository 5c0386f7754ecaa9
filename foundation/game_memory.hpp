#pragma once
// What the game keeps across scenes in process-wide records: the current opponent and the user's
// record (pointers into the designer data), the match's state, the special kick's switch, the
// tutorial flags, the ladder's count, the analytics' tallies and the events the components talk
// through. Each record's owner says, next to the record, how it is forgotten; they are all
// forgotten together when a game ends, so that no record outlives the data it points into and
// the next game (or test) starts as a first one does.

namespace platform {
class Engine;
}

namespace kickrally {

class GameMemory {
  public:
    // Declared by an owner of records as a static member, after the records: `forget` puts
    // them back to their values at start-up.
    class Forgets {
      public:
        explicit Forgets(void (*forget)());
    };

    // Every record back to its value at start-up.
    static void Forget();
    // Has `engine` forget the records when it shuts down.
    static void Register(platform::Engine& engine);
};

}  // namespace kickrally
