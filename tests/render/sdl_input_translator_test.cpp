// The window's events as the game receives them: pixels from the bottom-left, the mouse and
// touch paths kept apart, keys pressed once however long they are held.

#include "platform/window/sdl_input_translator.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render_test {
namespace {

using namespace platform;
using ::testing::_;
using ::testing::StrictMock;

// Feeds hand-made SDL events to the translator and checks which calls come out on a mocked driver.
// Translate turns an event into at most one driver call in these tests, and its result tells
// whether the event was passed on. The fixture sets the window and drawable sizes and the driver
// before each test, since positions are scaled by those sizes and nothing is passed on without a
// driver. The mock is strict, so a call that no test expected is a failure, and dropped events
// need no expectation of their own.
class MockDriver : public InputDriver {
  public:
    MOCK_METHOD(void, TouchDown, (int, Vec2), (override));
    MOCK_METHOD(void, TouchMove, (int, Vec2), (override));
    MOCK_METHOD(void, TouchUp, (int, Vec2), (override));
    MOCK_METHOD(void, TouchCancel, (int, Vec2), (override));
    MOCK_METHOD(void, MouseDown, (int, Vec2), (override));
    MOCK_METHOD(void, MouseMove, (Vec2), (override));
    MOCK_METHOD(void, MouseUp, (int, Vec2), (override));
    MOCK_METHOD(void, MouseWheel, (Vec2), (override));
    MOCK_METHOD(void, KeyDown, (Key), (override));
    MOCK_METHOD(void, KeyUp, (Key), (override));
    MOCK_METHOD(void, FocusChanged, (bool), (override));
};

class Translator : public ::testing::Test {
  protected:
    void SetUp() override {
        // A high-density screen: two pixels per window point.
        translator_.SetSizes({540, 960}, {1080, 1920});
        translator_.SetDriver(&driver_);
    }

    // `which` is the mouse the event comes from; SDL_TOUCH_MOUSEID there marks an event SDL made
    // up from a touch.
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }

    // SDL gives finger positions as shares of the window, from 0 to 1 with y down, not as window
    // points like the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // A `repeat` other than 0 marks a key-down sent because the key is still held.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }

    // Declared before the translator, so it is destroyed after it and the translator's pointer to
    // it stays valid throughout. Expected calls that never came are reported when it is destroyed.
    StrictMock<MockDriver> driver_;
    SdlInputTranslator translator_;
};

// Window point (100, 50) doubles to (200, 100), and flipping y in a height of 1920 gives 1820. The
// window's top-left corner becomes (0, 1920). The left button is 0 and the right one is 1.
TEST_F(Translator, MouseGoesToDrawablePixelsWithYUp) {
    EXPECT_CALL(driver_, MouseDown(0, Vec2(200, 1920 - 100)));
    EXPECT_CALL(driver_, MouseUp(1, Vec2(0, 1920)));
    translator_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    translator_.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0));
}

TEST_F(Translator, MouseDragFollowsTheMousePath) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 270;
    motion.motion.y = 960;
    // (270, 960) doubles to (540, 1920), the bottom edge of the window, which is y = 0 once
    // flipped.
    EXPECT_CALL(driver_, MouseMove(Vec2(540, 0)));
    EXPECT_TRUE(translator_.Translate(motion));
}

TEST_F(Translator, FingersFollowTheTouchPathInDrawablePixels) {
    ::testing::InSequence order;
    // A quarter across 1080 is 270, and a quarter down 1920 is 480, which leaves 1440 from the
    // bottom. The finger's id is handed on unchanged.
    EXPECT_CALL(driver_, TouchDown(3, Vec2(270, 1440)));
    EXPECT_CALL(driver_, TouchMove(3, Vec2(540, 960)));
    EXPECT_CALL(driver_, TouchUp(3, Vec2(1080, 0)));
    translator_.Translate(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    translator_.Translate(Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
    translator_.Translate(Finger(SDL_FINGERUP, 3, 1, 1));
}

// SDL can report one touch both as a finger and as a mouse; passing on both would make the game
// see a single tap twice.
TEST_F(Translator, MouseEventsMadeUpFromTouchesAreDropped) {
    EXPECT_FALSE(translator_.Translate(
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translator_.Translate(motion));
}

TEST_F(Translator, WheelIsPassedOnInTheDirectionTheUserMeant) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The precise fields keep fractions of a step, which smooth wheels and touchpads send; 0.5 has
    // to arrive as 0.5.
    wheel.wheel.preciseX = 0.5f;
    wheel.wheel.preciseY = 1;
    ::testing::InSequence order;
    EXPECT_CALL(driver_, MouseWheel(Vec2(0.5f, 1)));
    EXPECT_CALL(driver_, MouseWheel(Vec2(-0.5f, -1)));
    EXPECT_TRUE(translator_.Translate(wheel));
    // SDL sets this flag when the values are reversed, so the translator negates them: (0.5, 1)
    // arrives as (-0.5, -1).
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(translator_.Translate(wheel));
    // The same event, now marked as coming from a touch, is dropped like the made-up buttons and
    // moves.
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translator_.Translate(wheel));
}

TEST_F(Translator, HeldKeyIsPressedOnceAndReleasedOnce) {
    // An expectation without a count means exactly one call, so a repeat that got through would
    // fail as a second KeyDown.
    EXPECT_CALL(driver_, KeyDown(Key::Space));
    EXPECT_CALL(driver_, KeyUp(Key::Space));
    translator_.Translate(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_FALSE(translator_.Translate(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1)));
    translator_.Translate(KeyEvent(SDL_KEYUP, SDLK_SPACE));
}

TEST_F(Translator, UnreadButtonsAndKeysAreDropped) {
    EXPECT_FALSE(translator_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)));
    EXPECT_FALSE(translator_.Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)));
}

TEST_F(Translator, WithoutADriverNothingIsPassedOn) {
    // Replaces the driver given in SetUp. The A key is one the game reads, so the false result
    // comes from the missing driver and not from the key.
    translator_.SetDriver(nullptr);
    EXPECT_FALSE(translator_.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a)));
}

// A cheat is Left Control held with a letter: both reach the game, in the order pressed.
TEST_F(Translator, ModifierAndLetterArriveAsTwoKeys) {
    ::testing::InSequence order;
    // Under InSequence the four calls must come in just this order, so the modifier is down before
    // the letter and released after it.
    EXPECT_CALL(driver_, KeyDown(Key::LeftControl));
    EXPECT_CALL(driver_, KeyDown(Key::R));
    EXPECT_CALL(driver_, KeyUp(Key::R));
    EXPECT_CALL(driver_, KeyUp(Key::LeftControl));
    translator_.Translate(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL));
    translator_.Translate(KeyEvent(SDL_KEYDOWN, SDLK_r));
    translator_.Translate(KeyEvent(SDL_KEYUP, SDLK_r));
    translator_.Translate(KeyEvent(SDL_KEYUP, SDLK_LCTRL));
}

// The gain or loss of focus arrives as a window event whose own code tells which it is, and both
// share one driver call with a flag. A window move has a code the translator does not pass on.
TEST_F(Translator, WindowFocusTakesTheFocusPathAndOtherWindowEventsAreDropped) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    ::testing::InSequence order;
    EXPECT_CALL(driver_, FocusChanged(false));
    EXPECT_CALL(driver_, FocusChanged(true));
    EXPECT_TRUE(translator_.Translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(translator_.Translate(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(translator_.Translate(windowEvent(SDL_WINDOWEVENT_MOVED)));
}

// KeyFor needs no driver or sizes, so this test does without the fixture. Letters, digits and
// function keys are tried at both ends of their ranges, where an offset by one would show. Left
// and right modifiers stay separate keys, while the keypad's Enter gives the same key as Return.
TEST(SdlKeys, MapToTheGameKeys) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    for (Case c :
         {Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Digit0},
          Case{SDLK_9, Key::Digit9}, Case{SDLK_F1, Key::F1}, Case{SDLK_F12, Key::F12},
          Case{SDLK_LEFT, Key::LeftArrow}, Case{SDLK_UP, Key::UpArrow},
          Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_KP_ENTER, Key::Return}, Case{SDLK_F3, Key::F3},
          Case{SDLK_LCTRL, Key::LeftControl}, Case{SDLK_RCTRL, Key::RightControl},
          Case{SDLK_LSHIFT, Key::LeftShift}, Case{SDLK_RSHIFT, Key::RightShift},
          Case{SDLK_LALT, Key::LeftAlt}, Case{SDLK_RALT, Key::RightAlt}, Case{SDLK_TAB, Key::Tab},
          Case{SDLK_BACKSPACE, Key::Backspace}}) {
        // Adds SDL's name for the key to a failure, as the loop would otherwise not tell which
        // case went wrong.
        EXPECT_EQ(SdlInputTranslator::KeyFor(c.code), c.key) << SDL_GetKeyName(c.code);
    }
}

}  // namespace
}  // namespace render_test
