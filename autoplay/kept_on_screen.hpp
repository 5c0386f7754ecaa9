#pragma once
// The stand-in player finds the parts of a scene it watches once, when the scene is there, and
// keeps a weak handle to each instead of searching the scene every frame.

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/weak_ref.hpp"

namespace kickrally {

// A handle to the scene's `T`, shown or hidden; empty when the scene has none.
template <class T>
platform::WeakRef<T> KeepFirst(const platform::Engine& engine) {
    T* found = engine.FindObjectOfType<T>(true);
    return found ? found->template handleAs<T>() : platform::WeakRef<T>{};
}

// The kept component while its object is on screen.
template <class T>
T* OnScreen(const platform::WeakRef<T>& kept) {
    T* component = kept.get();
    return component && component->gameObject().activeInHierarchy() ? component : nullptr;
}

}  // namespace kickrally
