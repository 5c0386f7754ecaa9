#pragma once
// Interface widgets as components: text labels, pictures with a fill amount, buttons, groups
// with an alpha, clipping masks and views of a second camera. Layout is a rectangle in the canvas's
// reference resolution (1080 by 1920), placed by the object's local x and y.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/render_texture.hpp"
#include "platform/ui/listener_list.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace platform {

// Marks the root of a screen-space interface; higher sort orders draw on top.
class Canvas : public Component {
  public:
    int sortOrder = 0;

    Canvas();
    // Among canvases of equal sort order, the one made later lies on top.
    bool MadeBefore(const Canvas& other) const { return made_ < other.made_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::uint64_t made_;
};

// The rectangle every widget occupies.
class Widget : public Component {
  public:
    Widget() { AddRole(kWidgetRole); }

    Vec2 size{100, 100};
    // Whether the widget catches pointers: a press on it goes to it (or the nearest object above
    // it with a pointer handler) and never to what lies under it. Off by default, so that labels
    // and pictures over the court let swipes through; on for buttons, scroll views and the
    // panels that must block.
    bool raycastTarget = false;
    // Whether the keys of the menus may move the focus to it (a button or slider); off for a
    // button that has a key of its own in play (the match's pause button).
    bool navigable = true;
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Widget {
  public:
    std::string text;
    Rgba color = Rgba::White();
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // Breaks lines between words to stay inside the rectangle's width.
    bool wrap = false;
    // Shrinks the font, down to `minFontSize`, until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 16;
};

// The game's symbols, drawn from the icon font.
enum class Icon {
    None,
    Coin,
    Trophy,
    Star,
    Lock,
    Cart,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Gear,
    Sound,
    SoundOff,
    Pause,
    Play,
    Retry,
    Check
};

enum class FillMethod {
    Horizontal,  // from the left (the special meter's bar)
    Radial360    // clockwise from twelve o'clock (a countdown ring)
};

class Image : public Widget {
  public:
    // A PNG under the game's picture folder, named without the extension ("flags/harbor_bay").
    // Without one, or when it cannot be loaded, the image is its plain colour.
    std::string sprite;
    // Multiplies the picture; alone it is the plain colour.
    Rgba color = Rgba::White();
    // Share of the picture shown, 0..1.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // A symbol fitted inside the rectangle in place of the picture.
    Icon icon = Icon::None;
    // Rounds a plain panel's corners by this many canvas units; the corners keep their shape
    // however the panel is stretched.
    float cornerRadius = 0;
};

// Shows what a camera with a target texture sees (the versus screen's opponent).
class RawImage : public Widget {
  public:
    std::shared_ptr<RenderTexture> texture;
    Rgba color = Rgba::White();
};

// Clips the drawing of everything under its object to its rectangle (a scroll view's viewport).
class RectMask : public Widget {};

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

    int AddListener(Listener listener) { return listeners_.AddListener(std::move(listener)); }
    void RemoveListener(int id) { listeners_.RemoveListener(id); }
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
    // A press by the user: runs the listeners if the button can be pressed now.
    bool Click();

  private:
    ListenerList<> listeners_;
    bool held_ = false;
    bool over_ = false;
};

// Fades and locks a whole group of widgets.
class CanvasGroup : public Component {
  public:
    CanvasGroup() { AddRole(kCanvasGroupRole); }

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
