#pragma once
// The match's swipe input: turns the first touch (or the left mouse button) into a swipe,
// reported when the finger is lifted as a displacement and the press's duration, or a tap,
// reported as the ground point under the finger. While the finger is down it draws a line from
// the start of the swipe towards the finger, shifting colour with the swipe's length. Others
// switch it on and off at the moments the user may play, and can force the gesture to end.
//
// Positions are normalised screen units: pixels divided by the screen's width on both axes, so
// one unit is one screen width in either direction. A swipe is that displacement scaled by the
// user's sensitivity.
//
// A press that goes down on the interface (a button, a blocking panel) belongs to it and starts
// no gesture.
//
// The keyboard and a controller play through the same reports. Their aim is an arrow drawn from
// the user's character: the displacement a finger would have travelled, moved smoothly by the
// aim keys or set by the controller's left stick (its deflection, a screen width at full
// tilt), drawn as the line that finger would draw. The kick key reports it as a swipe, with the
// same sensitivity and dead zone; the walk key reports the ground point under the arrow's tip
// as a tap. Each shot's aim starts at `neutralAim`. While a menu is on top (see
// platform::FocusNavigator) the keys are the menu's.

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/camera.hpp"
#include "platform/component.hpp"

namespace platform {
class LineWidget;
class SceneObject;
struct Touch;
}  // namespace platform

namespace kickrally {

class InputManager : public platform::Component {
  public:
    // Set in the scene, which holds their values.
    platform::Camera* inputCamera = nullptr;  // the swipe line is drawn in front of it
    platform::Camera* mainCamera = nullptr;   // taps are projected through it onto the ground
    const platform::SceneObject* swipeLineTemplate = nullptr;
    float lineDistanceToCamera = 5;
    // Shortest scaled swipe that counts as a swipe; shorter presses may be taps.
    float deadZone = 0;
    Rgba initialColor;                          // the line of a short swipe
    Rgba endColor;                              // the line of a long swipe
    platform::LineWidget* swipeLine = nullptr;  // made from the template when the scene has none

    // The keyboard's and the controller's aim, set in the scene.
    const platform::SceneObject* aimOrigin = nullptr;  // the arrow starts under it
    Vec2 neutralAim{0, 0.45f};                         // normalised screen units, before scaling
    float aimSpeed = 0.9f;       // units a second (of real time) while an aim key is held
    float stickDeadZone = 0.3f;  // a stick deflected less aims nothing
    // The arrow's two head strokes, made on creation like the line.
    platform::LineWidget* aimHead[2] = {nullptr, nullptr};

    bool swipeActive = false;  // swipes are reported only while true
    bool inputStarted = false;
    Vec2 inputStartPosition;
    Vec2 inputCurrentPosition;
    Vec2 inputStartPositionRaw;  // pixels
    // Game time in double precision: a float of game time rounds a 0.2 s press to 0.20000002.
    double inputStartTime = 0;
    double inputEndTime = 0;
    platform::Plane courtPlane{{0, 1, 0}, {0, 0, 0}};
    // The keyboard's or the controller's aim, unscaled; the arrow shows while `aiming`.
    Vec2 aimDisplacement{0, 0.45f};
    bool aiming = false;
    double aimStartTime = 0;

    // (swipe, duration in game seconds) of a swipe made while swipeActive.
    static inline Event<void(Vec2, float)> onSwipe;
    // The ground point of a tap.
    static inline Event<void(Vec3)> onClick;
    // The switch; SetActive answers it.
    static inline Event<void(bool)> setEnable;
    // Ends the gesture in progress; answered by ForceInputEnd.
    static inline Event<bool()> forceInputEnd;
    // The new value, after every switch.
    static inline Event<void(bool)> onSetEnable;

    void SetActive(bool enabled);
    bool ForceInputEnd();
    // The gesture's steps, positions in pixels. InputEnd is true when the gesture was long
    // enough to be a swipe, reported or not.
    void InputStart(Vec2 position);
    void InputMove(Vec2 position);
    bool InputEnd(Vec2 position);
    void StartLine(Vec2 position);
    void ExtendLine(Vec2 position);
    void ClearLine();
    // The keys' and the controller's steps: the swipe the arrow stands for, a kick with it, a
    // walk to its tip, and the next shot's fresh start.
    Vec2 AimSwipe() const;
    bool KickWithAim();
    void WalkToAim();
    void ResetAim();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ReadTouch(const platform::Touch& touch);
    void ReadKeys();
    void SteerAim();
    void ShowArrow();
    Vec2 ArrowStart() const;
    bool ReportSwipe(Vec2 swipe, double duration);

    // The user plays with the keys or a controller: from the first of their keys to the next
    // finger or mouse press.
    bool keysPlay_ = false;
    bool stickHeld_ = false;
    void ReadMouse();
    void ReportTap(Vec2 position);
    void ShowLine(bool shown);
    Vec2 Swipe() const;
    float ScreenWidth() const;
    Vec3 LinePoint(Vec2 position) const;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        onSwipe.Clear();
        onClick.Clear();
        setEnable.Clear();
        forceInputEnd.Clear();
        onSetEnable.Clear();
    }};
};

}  // namespace kickrally
