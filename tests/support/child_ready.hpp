#pragma once
// A forked copy of the game tells the test that it has begun the work the test means to
// interrupt, so that a kill lands in that work however slow the machine, and never before it.

#include <unistd.h>

namespace test_support {

class ChildReady {
  public:
    ChildReady() { ok_ = pipe(ends_) == 0; }
    ~ChildReady() {
        CloseEnd(0);
        CloseEnd(1);
    }
    ChildReady(const ChildReady&) = delete;
    ChildReady& operator=(const ChildReady&) = delete;

    // In the child: says it is ready. Only the first call writes, so a loop may call it on
    // every round.
    void Send() {
        if (sent_) {
            return;
        }
        sent_ = true;
        const char ready = 1;
        (void)!write(ends_[1], &ready, 1);
    }

    // In the parent: waits for the child's word. False when the child ended without it.
    bool Wait() {
        CloseEnd(1);
        char ready = 0;
        return ok_ && read(ends_[0], &ready, 1) == 1;
    }

  private:
    void CloseEnd(int end) {
        if (ok_ && ends_[end] >= 0) {
            close(ends_[end]);
            ends_[end] = -1;
        }
    }

    bool ok_ = false;
    bool sent_ = false;
    int ends_[2] = {-1, -1};
};

}  // namespace test_support
