#pragma once
// Callbacks a component offers to others, each known by the id AddListener returned so that
// it can be removed again. Raising calls a copy of the list, so a listener may add or remove
// listeners (its own included) while it runs.

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Raise(Args... args) const {
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) {
            listener(args...);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
