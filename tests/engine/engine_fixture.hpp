#pragma once
// Shared by the engine and foundation tests: an engine with its own temporary data folder and a
// quiet console, and a probe component that writes down every hook it receives.

#include <gtest/gtest.h>
#include <stdlib.h>
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/game_memory.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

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

using test_support::TempFolder;

// One headless engine per test, at 60 virtual frames per second, writing into its own folder;
// the game's process-wide records are forgotten as each engine shuts down.
class EngineTest : public testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineTest() {
        platform::Log::SetConsoleEnabled(false);
        StartEngine();
    }
    ~EngineTest() override {
        engine_.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    // Ends this run of the game and starts the next one on the same data folder.
    void RestartEngine() {
        engine_.reset();
        StartEngine();
    }

    platform::Engine& engine() { return *engine_; }
    platform::SceneObject& Create(const std::string& name,
                                  platform::SceneObject* parent = nullptr) {
        return engine_->CreateObject(name, parent);
    }
    Probe& AddProbe(platform::SceneObject& object, const std::string& name) {
        return object.AddComponent<Probe>(journal, name);
    }
    // One fixed step per frame, so a frame's hooks read the same in every test.
    void OneFixedStepPerFrame() { engine_->clock().SetFixedDeltaTime(static_cast<float>(kFrame)); }

    Journal journal;
    TempFolder folder;

  private:
    void StartEngine() {
        platform::EngineOptions options;
        options.dataFolder = folder.Path();
        options.virtualFrameTime = kFrame;
        engine_.emplace(options);
        kickrally::GameMemory::Register(*engine_);
    }

    std::optional<platform::Engine> engine_;
};

}  // namespace engine_test
