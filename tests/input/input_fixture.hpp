#pragma once
// Fixtures of the input tests: a headless engine with frames of 0.01 s, its own temporary data
// folder and a quiet console; and on top of it the match's swipe input with the game data, a
// camera looking down at the court, a camera for the swipe line and listeners that write down
// every swipe and tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace input_test {

using kickrally::Vec2;
using kickrally::Vec3;

class EngineInputTest : public test_support::EngineTest {
  protected:
    static constexpr double kFrame = 0.01;

    EngineInputTest() : EngineTest({.frameTime = kFrame, .screenSize = {1080, 1920}}) {}

    platform::InputDriver& driver() { return engine().input(); }
    void Frames(int count) { engine().RunFrames(count); }
};

struct SwipeReport {
    Vec2 swipe;
    float duration;
};

class SwipeInputTest : public EngineInputTest {
  protected:
    using SwipeListener = kickrally::Delegate<void(Vec2, float)>;
    using TapListener = kickrally::Delegate<void(Vec3)>;

    static constexpr const char* kLineTemplate = "Match/SwipeLine";

    SwipeInputTest() {
        engine()
            .CreateObject("GlobalManager")
            .AddComponentWith<kickrally::GlobalManager>([](kickrally::GlobalManager& g) {
                g.gameData.sensibilityX = 1;
                g.gameData.sensibilityY = 1;
            });
        mainCamera = &AddCamera("Main Camera", {0, 8, -12}, Vec3{0, 0, 0});
        inputCamera = &AddCamera("Input Camera", {0, 0, 0}, Vec3{0, 0, 1});
        engine().templates().Register(kLineTemplate, [](platform::SceneObject& root) {
            root.AddComponent<platform::LineWidget>();
        });
        input = &engine()
                     .CreateObject("InputManager")
                     .AddComponentWith<kickrally::InputManager>([&](kickrally::InputManager& m) {
                         m.mainCamera = mainCamera;
                         m.inputCamera = inputCamera;
                         m.swipeLineTemplate = engine().templates().Load(kLineTemplate);
                         m.deadZone = 0.1f;
                         m.initialColor = platform::Rgba::Black();
                         m.endColor = platform::Rgba::White();
                     });
        kickrally::InputManager::onSwipe += swipeListener_;
        kickrally::InputManager::onClick += tapListener_;
        Frames(1);
        kickrally::InputManager::setEnable.Raise(true);
    }
    ~SwipeInputTest() override {
        kickrally::InputManager::onSwipe -= swipeListener_;
        kickrally::InputManager::onClick -= tapListener_;
    }

    static void SetSensitivity(Vec2 sensitivity) {
        kickrally::GlobalManager::instance->gameData.sensibilityX = sensitivity.x;
        kickrally::GlobalManager::instance->gameData.sensibilityY = sensitivity.y;
    }

    // The pixel under which the main camera sees a ground point.
    Vec2 PixelOf(Vec3 ground) const {
        Vec3 screen = mainCamera->WorldToScreenPoint(ground);
        return {screen.x, screen.y};
    }

    // A finger put down, moved once a frame later, and lifted a frame after that.
    void Drag(Vec2 from, Vec2 to) {
        driver().TouchDown(0, from);
        Frames(1);
        driver().TouchMove(0, to);
        Frames(1);
        driver().TouchUp(0, to);
        Frames(1);
    }

    // A finger held still for `frames` frames of 0.01 s, from the frame it touched to the frame
    // it was lifted in.
    void Press(Vec2 at, int frames) {
        driver().TouchDown(0, at);
        Frames(frames);
        driver().TouchUp(0, at);
        Frames(1);
    }

    platform::LineWidget& line() const { return *input->swipeLine; }

    platform::Camera* mainCamera = nullptr;
    platform::Camera* inputCamera = nullptr;
    kickrally::InputManager* input = nullptr;
    std::vector<SwipeReport> swipes;
    std::vector<Vec3> taps;

  private:
    platform::Camera& AddCamera(const char* name, Vec3 position, Vec3 lookAt) {
        platform::SceneObject& object = engine().CreateObject(name);
        object.SetPosition(position);
        object.LookAt(lookAt);
        return object.AddComponent<platform::Camera>();
    }

    SwipeListener swipeListener_ = SwipeListener::FromFunction([this](Vec2 swipe, float duration) {
        swipes.push_back({swipe, duration});
    });
    TapListener tapListener_ =
        TapListener::FromFunction([this](Vec3 point) { taps.push_back(point); });
};

}  // namespace input_test
