#pragma once
// Interface widgets as components: text labels, pictures with a fill amount, buttons, groups
// with an alpha. Layout is a rectangle in the canvas's reference resolution (1080 by 1920),
// placed by the object's local x and y.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace platform {

// Marks the root of a screen-space interface; higher sort orders draw on top.
class Canvas : public Component {
  public:
    int sortOrder = 0;
};

// The rectangle every widget occupies.
class Widget : public Component {
  public:
    Vec2 size{100, 100};
    // Whether the widget catches pointers: a press on it goes to it (or the nearest object above
    // it with a pointer handler) and never to what lies under it. Off by default, so that labels
    // and pictures over the court let swipes through; on for buttons, scroll views and the
    // panels that must block.
    bool raycastTarget = false;
};

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
  public:
    std::string text;
    Rgba color = Rgba::White();
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
};

class Image : public Widget {
  public:
    std::string sprite;
    Rgba color = Rgba::White();
    // Share of the picture shown, 0..1, filled from the left (the special meter's bar).
    float fillAmount = 1;
};

// A pressable button: a primary press released over it is a click, which runs its listeners.
// While a pointer holds it, isPressed() tells whether the pointer is over it (the pressed look).
class Button : public Widget, public PointerHandler {
  public:
    using Listener = std::function<void()>;

    Button() { raycastTarget = true; }

    bool interactable = true;

    // Held by a primary pointer that is over the button now.
    bool isPressed() const { return held_ && over_; }
    // Held by a primary pointer, over the button or not.
    bool isHeld() const { return held_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    // A press by the user: runs the listeners if the button can be pressed now.
    bool Click();

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool held_ = false;
    bool over_ = false;
};

// Fades and locks a whole group of widgets.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
};

// A two-point line in world space with a colour at each end (the swipe line).
class LineWidget : public Component {
  public:
    Vec3 points[2];
    Rgba startColor = Rgba::White();
    Rgba endColor = Rgba::White();
    float width = 0.05f;
};

}  // namespace platform
