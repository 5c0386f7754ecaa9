#pragma once
// Turns the window's SDL events into the game's raw input: mouse presses and drags go the mouse
// path (the wheel too), fingers on a touch screen the touch path, keys the key path, the
// window's gain and loss of the focus the focus path. Positions
// become pixels of the drawable surface with the origin at the bottom-left, y up (SDL counts from
// the top, and in window points rather than pixels on a high-density screen).

#include <SDL.h>

#include <optional>

#include "platform/input_driver.hpp"
#include "platform/math.hpp"

namespace platform {

class SdlInputTranslator {
  public:
    // Sizes of the window in points and of its drawable surface in pixels.
    void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);
    void SetDriver(InputDriver* driver) { driver_ = driver; }

    // Passes the event on if it is input the game reads; true when it was.
    bool Translate(const SDL_Event& event);

    static std::optional<Key> KeyFor(SDL_Keycode code);
    // The game's mouse button for SDL's, if the game reads that button.
    static std::optional<int> ButtonFor(Uint8 sdlButton);

  private:
    Vec2 FromWindowPoint(int x, int y) const;
    Vec2 FromNormalised(float x, float y) const;
    bool TranslateMouse(const SDL_Event& event);
    bool TranslateWheel(const SDL_MouseWheelEvent& wheel);
    bool TranslateTouch(const SDL_Event& event);
    bool TranslateKey(const SDL_Event& event);
    bool TranslateFocus(const SDL_WindowEvent& window);

    InputDriver* driver_ = nullptr;
    Vec2 window_{1, 1};
    Vec2 drawable_{1, 1};
};

}  // namespace platform
