#pragma once
// Fixtures of the interface tests: a headless engine with a canvas on a 1080 by 1920 screen (one
// canvas unit a pixel), helpers that put buttons and panels where a test wants them in pixels,
// a recorder that writes down every pointer notification an object receives, and a finger or
// a mouse driven through the input driver one frame per step.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace platform {
// Failures show positions as the log does.
inline void PrintTo(Vec2 v, std::ostream* os) {
    *os << ToString(v);
}
}  // namespace platform

namespace ui_test {

using platform::Vec2;
using Journal = std::vector<std::string>;

// Writes "name.Down", "name.Up", "name.Enter" and "name.Exit" for its object.
class PointerRecorder : public platform::Component, public platform::PointerHandler {
  public:
    PointerRecorder(Journal& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void OnPointerDown(const platform::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const platform::PointerEventData&) override { Note("Up"); }
    void OnPointerEnter(const platform::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const platform::PointerEventData&) override { Note("Exit"); }

  private:
    void Note(const char* what) { journal_.push_back(name_ + "." + what); }

    Journal& journal_;
    std::string name_;
};

enum class PointerKind { Touch, Mouse };

inline std::string NameOf(PointerKind kind) {
    return kind == PointerKind::Touch ? "Finger" : "Mouse";
}

inline void PrintTo(PointerKind kind, std::ostream* os) {
    *os << NameOf(kind);
}

class InterfaceTest : public test_support::EngineTest {
  protected:
    static constexpr Vec2 kScreen{1080, 1920};

    void SetUp() override {
        EngineTest::SetUp();
        canvas = &AddCanvas("Canvas", 0);
    }

    platform::SceneObject& AddCanvas(const std::string& name, int sortOrder) {
        platform::SceneObject& object = engine().CreateObject(name);
        object.AddComponent<platform::Canvas>().sortOrder = sortOrder;
        return object;
    }

    // A button whose centre is at `pixel` on the 1080 by 1920 screen (or `pixel` canvas units
    // from its parent's centre, when a parent is given), recording its pointer
    // notifications and its clicks ("name.Click") in the journal.
    platform::Button& AddButton(const std::string& name, Vec2 pixel, Vec2 size = {400, 160},
                                platform::SceneObject* parent = nullptr) {
        platform::SceneObject& object = Place(name, pixel, parent);
        auto& button = object.AddComponent<platform::Button>();
        button.size = size;
        object.AddComponent<PointerRecorder>(journal, name);
        button.AddListener([this, name] { journal.push_back(name + ".Click"); });
        return button;
    }

    // A picture that catches pointers, covering `size` around `pixel`.
    platform::Image& AddPanel(const std::string& name, Vec2 pixel, Vec2 size,
                              platform::SceneObject* parent = nullptr) {
        auto& image = Place(name, pixel, parent).AddComponent<platform::Image>();
        image.size = size;
        image.raycastTarget = true;
        return image;
    }

    platform::SceneObject& Place(const std::string& name, Vec2 pixel,
                                 platform::SceneObject* parent) {
        platform::SceneObject& object = engine().CreateObject(name, parent ? parent : canvas);
        Vec2 local = parent ? pixel : pixel - kScreen * 0.5f;
        object.SetLocalPosition({local.x, local.y, 0});
        return object;
    }

    platform::InputDriver& driver() { return engine().input(); }
    void Frames(int count) { engine().RunFrames(count); }

    // One step of a pointer, then a frame for the game to see it.
    void Down(PointerKind kind, Vec2 at, int finger = 0) {
        kind == PointerKind::Touch ? driver().TouchDown(finger, at) : driver().MouseDown(0, at);
        Frames(1);
    }
    void Move(PointerKind kind, Vec2 at, int finger = 0) {
        kind == PointerKind::Touch ? driver().TouchMove(finger, at) : driver().MouseMove(at);
        Frames(1);
    }
    void Up(PointerKind kind, Vec2 at, int finger = 0) {
        kind == PointerKind::Touch ? driver().TouchUp(finger, at) : driver().MouseUp(0, at);
        Frames(1);
    }

    platform::SceneObject* canvas = nullptr;
    Journal journal;
};

}  // namespace ui_test
