#pragma once
// The kit every screen of the game is built from: an interface object placed inside its
// parent, a plain or rounded picture on it, a label, and the colours and text sizes the screens
// share.

#include <string>

#include "platform/math.hpp"
#include "platform/widgets.hpp"

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

namespace kickrally {

namespace palette {
// Titles, prizes, counts of what was won.
inline constexpr platform::Rgba kGold{1, 0.85f, 0.2f, 1};
// Coins: their icons and the amounts next to them.
inline constexpr platform::Rgba kCoinGold{1, 0.8f, 0.15f, 1};
// The face of the screens' main buttons.
inline constexpr platform::Rgba kButtonOrange{0.98f, 0.62f, 0.12f, 1};
// The night blue behind full screens.
inline constexpr platform::Rgba kNightBlue{0.05f, 0.08f, 0.16f, 1};
}  // namespace palette

// Text sizes (canvas units) shared by the screens.
namespace text_size {
inline constexpr float kSmall = 40;      // counts and values beside an icon or a name
inline constexpr float kButton = 52;     // the game's buttons and short lines under a title
inline constexpr float kCaption = 56;    // captions and hints
inline constexpr float kLarge = 64;      // the overlay's buttons, card titles, totals
inline constexpr float kBanner = 90;     // banners across the court and the screens' titles
inline constexpr float kHeadline = 110;  // scores, prizes, the bonus stage's titles
inline constexpr float kTitle = 130;     // the start, win and loss screens' titles
}  // namespace text_size

// How a label's text looks; what is left out is the engine's text default.
struct TextLook {
    float fontSize = 48;
    platform::Rgba color = platform::Rgba::White();
    platform::TextAlign align = platform::TextAlign::Center;
    // Shrinks the text until it fits its box.
    bool bestFit = false;
};

// A new object `at` canvas units from its parent's centre.
platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name,
                             platform::Vec2 at);

// A picture of `size` and `color` on `object`, its corners rounded by `radius`.
platform::Image& Picture(platform::SceneObject& object, platform::Vec2 size, platform::Rgba color,
                         float radius = 0);

// The picture behind a whole screen (its ground, or the dimming behind a panel): the 9:16
// column's size, stretched over the rest of a wider or taller window, and catching the pointer
// so that nothing under it hears a press. A screen that waits above the window and slides into
// it `slides`, and keeps the column's height.
platform::Image& Backdrop(platform::SceneObject& object, platform::Rgba color, bool slides = false);

// A label `at` canvas units from its parent's centre, showing `text` in a box of `size`.
platform::Text& Label(platform::SceneObject& parent, const std::string& name, platform::Vec2 at,
                      platform::Vec2 size, const std::string& text, const TextLook& look);

// Makes `label`, whose text is the swipe's way, tell the keyboard's or the controller's way
// instead when the user plays with one of them ("{0}" names the kick's key or button).
platform::Text& KickHintFor(platform::Text& label, const char* keyboard, const char* gamepad);

}  // namespace kickrally
