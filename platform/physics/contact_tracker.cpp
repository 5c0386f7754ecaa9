#include "platform/physics/contact_tracker.hpp"

#include <algorithm>
#include <utility>

namespace platform {

std::uint64_t ContactTracker::Key(const ContactEvent& contact) {
    return (std::uint64_t{contact.a} << 32) | contact.b;
}

void ContactTracker::Touch(const ContactEvent& contact) {
    ContactEvent ordered = contact;
    // Each user value moves with its id, and (5, 2) gets the same key as (2, 5).
    if (ordered.b < ordered.a) {
        std::swap(ordered.a, ordered.b);
        std::swap(ordered.userA, ordered.userB);
    }
    touching_.push_back(ordered);
}

void ContactTracker::FinishStep() {
    // A step has a handful of pairs: sorted in place, by insertion, the first report of a pair
    // staying first (std::stable_sort would take a buffer from the heap at every step).
    for (std::size_t i = 1; i < touching_.size(); ++i) {
        const ContactEvent moving = touching_[i];
        std::size_t j = i;
        for (; j > 0 && Key(moving) < Key(touching_[j - 1]); --j) {
            touching_[j] = touching_[j - 1];
        }
        touching_[j] = moving;
    }
    auto sameKey = [](const ContactEvent& l, const ContactEvent& r) { return Key(l) == Key(r); };
    touching_.erase(std::unique(touching_.begin(), touching_.end(), sameKey), touching_.end());

    newContacts_.clear();
    current_.clear();
    for (const ContactEvent& contact : touching_) {
        current_.push_back(Key(contact));
        if (!std::binary_search(previous_.begin(), previous_.end(), current_.back())) {
            newContacts_.push_back(contact);
        }
    }
    std::swap(previous_, current_);
    touching_.clear();
}

void ContactTracker::Forget(BodyId body) {
    // Erasing keeps the remaining keys in order for that search.
    std::erase_if(previous_, [body](std::uint64_t key) {
        return static_cast<BodyId>(key >> 32) == body || static_cast<BodyId>(key) == body;
    });
}

}  // namespace platform
