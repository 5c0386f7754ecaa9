#pragma once
// Turns the pairs touching after each physics step into "began touching" events, so a ball
// resting on the ground or a character standing in a coin's trigger notifies once, and a ball
// that bounces notifies again at each landing.

#include <cstdint>
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace platform {

class ContactTracker {
  public:
    // Records a pair touching at the end of this step, in either order; repeats are fine
    // (Bullet may report one pair through several points).
    void Touch(const ContactEvent& contact);
    // Ends the step: NewContacts() becomes the pairs touching now that did not touch at the
    // previous step, ordered by ids.
    void FinishStep();
    const std::vector<ContactEvent>& NewContacts() const { return newContacts_; }
    // Forgets the pairs of a body whose collider went away, so touching again is a new contact.
    // Leaves NewContacts() alone: the game may be walking through it right now.
    void Forget(BodyId body);

  private:
    static std::uint64_t Key(const ContactEvent& contact);

    std::vector<ContactEvent> touching_;   // collected during this step
    std::vector<std::uint64_t> previous_;  // sorted keys of the pairs that touched last step
    std::vector<std::uint64_t> current_;   // kept to fill at the next step without allocating
    std::vector<ContactEvent> newContacts_;
};

}  // namespace platform
