#pragma once
// Shared by the engine and foundation tests: a probe component that writes down every hook it
// receives, and the engine test that keeps their journal.

#include <functional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/scene_object.hpp"
#include "tests/support/engine_test.hpp"

namespace engine_test {

using Journal = std::vector<std::string>;

// The entries of `journal` that start with `prefix`, in order.
inline Journal Only(const Journal& journal, const std::string& prefix) {
    Journal kept;
    for (const std::string& entry : journal) {
        if (entry.rfind(prefix, 0) == 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

// The entries of `journal` that end with `suffix`, in order.
inline Journal Ending(const Journal& journal, const std::string& suffix) {
    Journal kept;
    for (const std::string& entry : journal) {
        if (entry.ends_with(suffix)) {
            kept.push_back(entry);
        }
    }
    return kept;
}

// Writes "name.Hook" for each lifecycle hook; a test may hang extra behaviour on Awake, Start,
// Update and OnDestroy.
class Probe : public platform::Component {
  public:
    using Action = std::function<void(Probe&)>;

    Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    Action onAwake, onStart, onUpdate, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate", {}); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", {}); }
    void OnDisable() override { Note("OnDisable", {}); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

  private:
    void Note(const char* hook, const Action& action) {
        journal_.push_back(name_ + "." + hook);
        if (action) {
            action(*this);
        }
    }

    Journal& journal_;
    std::string name_;
};

// An engine test that writes down the hooks its probes receive.
class JournalTest : public test_support::EngineTest {
  protected:
    Probe& AddProbe(platform::SceneObject& object, const std::string& name) {
        return object.AddComponent<Probe>(journal, name);
    }
    // One fixed step per frame, so a frame's hooks read the same in every test.
    void OneFixedStepPerFrame() { engine().clock().SetFixedDeltaTime(static_cast<float>(kFrame)); }

    Journal journal;
};

}  // namespace engine_test
