#pragma once
// Shared by the animation tests: a headless engine whose frames are a round 1/8 s, an animated
// object with a recorder of the clip events it receives, and the warnings the log receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "tests/support/engine_test.hpp"

namespace animation_test {

// Offers every entry point and writes down each call with the state and time it came at.
class EventRecorder : public platform::Component, public platform::AnimationEventReceiver {
  public:
    struct Call {
        std::string name;
        std::string state;
        float normalizedTime;
    };

    std::vector<Call> calls;
    // Runs after the call is written down, to act as a game's entry point would.
    std::function<void(std::string_view)> onEvent;

    bool OnAnimationEvent(std::string_view name) override {
        const auto* animator = GetComponent<platform::Animator>();
        calls.push_back(
            {std::string(name), animator->currentStateName(), animator->normalizedTime()});
        if (onEvent) {
            onEvent(name);
        }
        return true;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            names.push_back(call.name);
        }
        return names;
    }
};

inline std::shared_ptr<const platform::AnimatorController> Controller(std::string_view json) {
    return platform::AnimatorController::FromJson(nlohmann::json::parse(json), "test.json");
}

class AnimatorTest : public test_support::EngineTest {
  protected:
    static constexpr double kFrame = 0.125;

    AnimatorTest() : EngineTest({.frameTime = kFrame, .dataFolder = false}) {
        listener_ = platform::Log::Subscribe(
            [this](const std::string& message, const std::string&, platform::LogLevel level) {
                if (level == platform::LogLevel::Warning) {
                    warnings.push_back(message);
                }
            });
        object = &engine().CreateObject("Character");
        animator = &object->AddComponent<platform::Animator>();
    }
    ~AnimatorTest() override { platform::Log::Unsubscribe(listener_); }

    EventRecorder& AddRecorder() { return object->AddComponent<EventRecorder>(); }
    void Use(std::string_view json) { animator->SetController(Controller(json)); }
    void Frames(int count) { engine().RunFrames(count); }

    platform::SceneObject* object = nullptr;
    platform::Animator* animator = nullptr;
    std::vector<std::string> warnings;

  private:
    platform::Log::ListenerId listener_ = 0;
};

}  // namespace animation_test
