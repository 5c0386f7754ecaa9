/*
 * Keeps a process-wide list of open screens, oldest first, each a callback filed under its owner's
 * address. Going back runs the last entry's callback but does not remove the entry: that is left
 * to the owner's Close.
 */
#include "frontend/back_key.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace kickrally {
namespace {

struct OpenScreen {
    const void* owner;
    std::function<void()> back;
};

std::vector<OpenScreen>& Screens() {
    static std::vector<OpenScreen> screens;
    return screens;
}

}  // namespace

void BackKey::Open(const void* owner, std::function<void()> back) {
    // Opening again moves an owner to the front with its new callback instead of listing it twice.
    Close(owner);
    Screens().push_back({owner, std::move(back)});
}

void BackKey::Close(const void* owner) {
    std::vector<OpenScreen>& screens = Screens();
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [owner](const OpenScreen& s) { return s.owner == owner; }),
                  screens.end());
}

bool BackKey::Back() {
    if (Screens().empty()) {
        return false;
    }
    // Copied out: going back closes the screen, which changes the list.
    std::function<void()> back = Screens().back().back;
    back();
    return true;
}

bool BackKey::AnyOpen() {
    return !Screens().empty();
}

void BackKey::Forget() {
    Screens().clear();
}

}  // namespace kickrally
