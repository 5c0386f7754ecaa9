/*
 * Finds new contacts by comparing this step's pairs, as sorted 64-bit keys, with those of the step
 * before. Touch gathers pairs, FinishStep compares them and keeps their keys as the next baseline,
 * and Forget deletes a body's keys from it.
 */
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
    auto byKey = [](const ContactEvent& l, const ContactEvent& r) { return Key(l) < Key(r); };
    auto sameKey = [](const ContactEvent& l, const ContactEvent& r) { return Key(l) == Key(r); };
    // Stable, so unique keeps the first recorded of a pair's repeats.
    std::stable_sort(touching_.begin(), touching_.end(), byKey);
    touching_.erase(std::unique(touching_.begin(), touching_.end(), sameKey), touching_.end());

    newContacts_.clear();
    std::vector<std::uint64_t> current;
    current.reserve(touching_.size());
    for (const ContactEvent& contact : touching_) {
        current.push_back(Key(contact));
        // The search needs previous_ sorted; it is, because current is filled in touching_'s key
        // order.
        if (!std::binary_search(previous_.begin(), previous_.end(), current.back())) {
            newContacts_.push_back(contact);
        }
    }
    previous_ = std::move(current);
    touching_.clear();
}

void ContactTracker::Forget(BodyId body) {
    // Erasing keeps the remaining keys in order for that search.
    std::erase_if(previous_, [body](std::uint64_t key) {
        return static_cast<BodyId>(key >> 32) == body || static_cast<BodyId>(key) == body;
    });
}

}  // namespace platform
