#pragma once
// The match's pause as the game wires it, on a headless engine: the hub with the shipped game
// data, the swipe input switched on as in play, and the pause button and panel; with a mouse
// that clicks and drags the panel's widgets where they are drawn.

#include <gtest/gtest.h>

#include <string>

#include "frontend/pause_menu.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/input.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/ui/slider.hpp"
#include "platform/widgets.hpp"
#include "scenes/match_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace frontend_test {

using platform::Vec2;

class PauseTest : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        asset = kickrally::ReadGameDataAsset(KICKRALLY_ASSET_DIR "/game_data.json");
        engine()
            .CreateObject("GlobalManager")
            .AddComponentWith<kickrally::GlobalManager>(
                [&](kickrally::GlobalManager& g) { g.gameData = asset; });
        input = &engine().CreateObject("Input").AddComponent<kickrally::InputManager>();
        kickrally::match_scene::BuildPauseMenu(engine());
        menu = engine().FindObjectOfType<kickrally::PauseMenu>();
        kickrally::InputManager::setEnable.Raise(true);
        engine().RunFrames(1);
    }

    void Frames(int count) { engine().RunFrames(count); }

    void PressEscape() {
        engine().input().KeyDown(platform::Key::Escape);
        Frames(1);
        engine().input().KeyUp(platform::Key::Escape);
        Frames(1);
    }

    // The object at `path` ("Panel/Card/Resume", "PauseButton") under the pause menu's canvases.
    platform::SceneObject& Find(const std::string& path) const {
        platform::SceneObject* object =
            path.rfind("Panel", 0) == 0 ? menu->panel->parent() : &menu->gameObject();
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            std::string name = path.substr(start, end - start);
            object = object->FindChild(name);
            EXPECT_NE(object, nullptr) << name << " of " << path;
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return *object;
    }

    Vec2 PixelOf(const platform::SceneObject& object) {
        platform::CanvasLayout layout(engine().screenSize());
        return layout.PlacementOf(object).centre;
    }

    void Click(const std::string& path) {
        Vec2 at = PixelOf(Find(path));
        engine().input().MouseDown(0, at);
        Frames(1);
        engine().input().MouseUp(0, at);
        Frames(1);
    }

    // Presses a slider's track at `share` of its width and lifts there.
    void PressTrack(const std::string& path, float share) {
        platform::SceneObject& track = Find(path);
        float width = track.GetComponent<platform::Slider>()->size.x;
        Vec2 at = PixelOf(track) + Vec2{(share - 0.5f) * width, 0};
        engine().input().MouseDown(0, at);
        Frames(1);
        engine().input().MouseUp(0, at);
        Frames(1);
    }

    kickrally::GameData asset;
    kickrally::InputManager* input = nullptr;
    kickrally::PauseMenu* menu = nullptr;
};

}  // namespace frontend_test
