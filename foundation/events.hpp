#pragma once
// The two kinds of process-wide event through which the game's components talk.
//
// Events<Args...>: the prioritised event. Each listener has an owning component and a
// priority; higher priorities run first, equal ones in insertion order. A listener whose owner
// is gone is dropped at the next trigger instead of being called.
//
// Event<R(Args...)>: the plain event. Callbacks run in subscription order; the list called is
// the one that existed when the raise began. With a result type it is a query: the raise
// returns the result of the last subscriber.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "foundation/delegate.hpp"
#include "platform/component.hpp"

namespace kickrally {

template <class... Args>
struct Listener {
    using Action = Delegate<void(Args...)>;

    Listener(Action action_, platform::WeakRef<platform::Component> objectListener_, int priority_)
        : action(std::move(action_)),
          objectListener(std::move(objectListener_)),
          priority(priority_) {}

    Action action;
    platform::WeakRef<platform::Component> objectListener;
    int priority;
};

template <class... Args>
class Events {
  public:
    using Action = Delegate<void(Args...)>;

    void Insert(Action action, const platform::Component* objectListener, int priority) {
        platform::WeakRef<platform::Component> owner;
        if (objectListener) {
            owner = objectListener->handle();
        }
        listeners.emplace_back(std::move(action), std::move(owner), priority);
        OrderListeners();
    }

    void Remove(const Action& action) {
        auto it = std::find_if(listeners.begin(), listeners.end(),
                               [&](const Listener<Args...>& l) { return l.action == action; });
        if (it != listeners.end()) {
            listeners.erase(it);
        }
        OrderListeners();
    }

    void RemoveAllInstances(const Action& action) {
        std::erase_if(listeners, [&](const Listener<Args...>& l) { return l.action == action; });
        OrderListeners();
    }

    void OrderListeners() {
        std::vector<Listener<Args...>> sorted = listeners;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.priority > b.priority; });
        listeners = std::move(sorted);
    }

    // When a listener leaves the list during the trigger (dropped here, or it removed itself),
    // the one that slid into its place is visited next, so none is skipped.
    void Trigger(Args... args) {
        std::size_t count = listeners.size();
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Listener<Args...> listener = listeners[i];
            if (!listener.objectListener.alive() || !listener.action) {
                Remove(listener.action);
            } else {
                listener.action(args...);
            }
            if (listeners.size() != count) {
                count = listeners.size();
                OrderListeners();
                --i;  // wraps below zero and back again with the loop's ++i
            }
        }
    }

    void Clear() { listeners.clear(); }

    std::vector<Listener<Args...>> listeners;
};

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
  public:
    using Callback = Delegate<R(Args...)>;

    void Subscribe(Callback callback) { callbacks_.push_back(std::move(callback)); }

    // Removes the most recently added equal callback; nothing if there is none.
    void Unsubscribe(const Callback& callback) {
        for (auto it = callbacks_.rbegin(); it != callbacks_.rend(); ++it) {
            if (*it == callback) {
                callbacks_.erase(std::next(it).base());
                return;
            }
        }
    }

    Event& operator+=(Callback callback) {
        Subscribe(std::move(callback));
        return *this;
    }
    Event& operator-=(const Callback& callback) {
        Unsubscribe(callback);
        return *this;
    }

    bool HasSubscribers() const { return !callbacks_.empty(); }
    std::size_t SubscriberCount() const { return callbacks_.size(); }
    void Clear() { callbacks_.clear(); }

    // Calls every callback present when the raise began. Returns the last one's result (or a
    // default value when there is no subscriber).
    R Raise(Args... args) const {
        // Most events have a subscriber or two and are raised every frame: their snapshot is
        // kept on the stack instead of in a new list.
        constexpr std::size_t kOnStack = 4;
        if (const std::size_t count = callbacks_.size(); count <= kOnStack) {
            std::array<Callback, kOnStack> snapshot;
            std::copy(callbacks_.begin(), callbacks_.end(), snapshot.begin());
            return Call(snapshot.data(), snapshot.data() + count, args...);
        }
        std::vector<Callback> snapshot = callbacks_;
        return Call(snapshot.data(), snapshot.data() + snapshot.size(), args...);
    }

    R operator()(Args... args) const { return Raise(std::forward<Args>(args)...); }

  private:
    static R Call(const Callback* first, const Callback* last, Args... args) {
        if constexpr (std::is_void_v<R>) {
            for (; first != last; ++first) {
                (*first)(args...);
            }
        } else {
            R result{};
            for (; first != last; ++first) {
                result = (*first)(args...);
            }
            return result;
        }
    }

    std::vector<Callback> callbacks_;
};

}  // namespace kickrally
