#include "match/input_manager.hpp"

#include <algorithm>
#include <string>

#include "match/global_manager.hpp"
#include "match/input_bindings.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/template_store.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {
// A press this long or shorter, and too small to be a swipe, is a tap.
constexpr double kMaxTapDuration = 0.2;
// Game time adds up the frames' single-precision steps, so twelve frames at 60 a second come
// to 0.2 s and a hundred-millionth more; a microsecond, far shorter than a frame, absorbs that.
constexpr double kDurationTolerance = 1e-6;
// The arrow's head: strokes this share of a screen width long, this far off the shaft.
constexpr float kHeadLength = 0.035f;
constexpr float kHeadAngle = 0.5f;  // radians
// With no character to start from, the arrow starts this share of the screen's height up.
constexpr float kArrowStartHeight = 0.2f;

// Read at every use: the user may change the sensitivity between two gestures.
Vec2 Sensitivity() {
    GameData data = GlobalManager::GetGameData();
    return {data.sensibilityX, data.sensibilityY};
}

Vec2 Scale(Vec2 v, Vec2 factors) {
    return {v.x * factors.x, v.y * factors.y};
}

// The drawn end's coordinate: the finger's, held where the swipe's component passes +-1.
float HeldCoordinate(float swipe, float finger, float start, float reach) {
    if (swipe > 1) {
        return start + reach;
    }
    if (swipe < -1) {
        return start - reach;
    }
    return finger;
}
}  // namespace

void InputManager::Awake() {
    if (!swipeLine && swipeLineTemplate) {
        platform::SceneObject& copy =
            engine().templates().Instantiate(*swipeLineTemplate, &gameObject());
        swipeLine = copy.GetComponentInChildren<platform::LineWidget>();
    }
    for (platform::LineWidget*& head : aimHead) {
        if (!head && swipeLine) {
            head = &engine()
                        .CreateObject("AimHead", &gameObject())
                        .AddComponentWith<platform::LineWidget>(
                            [&](platform::LineWidget& l) { l.width = swipeLine->width; });
        }
    }
    aimDisplacement = neutralAim;
    ShowLine(false);
    setEnable += Bind(this, &InputManager::SetActive);
    forceInputEnd += Bind(this, &InputManager::ForceInputEnd);
}

void InputManager::OnDestroy() {
    setEnable -= Bind(this, &InputManager::SetActive);
    forceInputEnd -= Bind(this, &InputManager::ForceInputEnd);
}

void InputManager::Update() {
    if (platform::Input::touchCount() > 0) {
        ReadTouch(platform::Input::GetTouch(0));
    } else {
        ReadMouse();
    }
    if (!inputStarted) {
        ReadKeys();
    }
}

void InputManager::ReadKeys() {
    const InputBindings& keys = InputBindings::Active();
    if ((platform::Input::anyKey() || platform::Input::gamepadCount() > 0) &&
        (keys.Held(InputAction::AimUp) || keys.Held(InputAction::AimDown) ||
         keys.Held(InputAction::AimLeft) || keys.Held(InputAction::AimRight) ||
         keys.Pressed(InputAction::Kick) || keys.Pressed(InputAction::Walk) ||
         platform::Input::gamepadCount() > 0)) {
        keysPlay_ = true;
    }
    // A finger's or the mouse's player sees no arrow; the menus have the keys while one is on top.
    if (!keysPlay_ || platform::FocusNavigator::HasTargets()) {
        if (aiming) {
            aiming = false;
            ShowLine(false);
        }
        return;
    }
    SteerAim();
    if (keys.Pressed(InputAction::Kick)) {
        KickWithAim();
    } else if (keys.Pressed(InputAction::Walk)) {
        WalkToAim();
    }
    if (aiming || swipeActive) {
        ShowArrow();
    } else {
        ShowLine(false);
    }
}

void InputManager::SteerAim() {
    using platform::GamepadAxis;
    using platform::GamepadButton;
    using platform::Input;
    const InputBindings& keys = InputBindings::Active();
    Vec2 steer{
        (keys.Held(InputAction::AimRight) || Input::GetGamepadButton(GamepadButton::DpadRight)
             ? 1.0f
             : 0.0f) -
            (keys.Held(InputAction::AimLeft) || Input::GetGamepadButton(GamepadButton::DpadLeft)
                 ? 1.0f
                 : 0.0f),
        (keys.Held(InputAction::AimUp) || Input::GetGamepadButton(GamepadButton::DpadUp) ? 1.0f
                                                                                         : 0.0f) -
            (keys.Held(InputAction::AimDown) || Input::GetGamepadButton(GamepadButton::DpadDown)
                 ? 1.0f
                 : 0.0f)};
    Vec2 stick{Input::GetGamepadAxis(GamepadAxis::LeftX),
               Input::GetGamepadAxis(GamepadAxis::LeftY)};
    Vec2 displacement = aimDisplacement;
    if (stick.Magnitude() >= stickDeadZone) {
        displacement = stick;  // a screen width at full tilt
        stickHeld_ = true;
    } else if (stickHeld_) {
        // Let go, the stick springs back through smaller deflections: the shot's own aim
        // returns rather than the last of those.
        displacement = neutralAim;
        stickHeld_ = false;
    } else if (steer != Vec2{}) {
        displacement = displacement + steer * (aimSpeed * platform::Time::unscaledDeltaTime());
    } else {
        return;
    }
    // Held where a component of the swipe would pass +-1, as the finger's line is.
    Vec2 sensitivity = Sensitivity();
    Vec2 reach{1 / sensitivity.x, 1 / sensitivity.y};
    aimDisplacement = {std::clamp(displacement.x, -reach.x, reach.x),
                       std::clamp(displacement.y, -reach.y, reach.y)};
    aiming = true;
}

Vec2 InputManager::AimSwipe() const {
    return Scale(aimDisplacement, Sensitivity());
}

bool InputManager::KickWithAim() {
    double now = platform::Time::timeAsDouble();
    bool played = swipeActive;
    bool swipe = ReportSwipe(AimSwipe(), now - aimStartTime);
    if (swipe && played) {
        ResetAim();
    }
    return swipe;
}

void InputManager::WalkToAim() {
    ReportTap(ArrowStart() + aimDisplacement * ScreenWidth());
}

void InputManager::ResetAim() {
    aimDisplacement = neutralAim;
    aimStartTime = platform::Time::timeAsDouble();
    aiming = false;
    ShowLine(false);
}

Vec2 InputManager::ArrowStart() const {
    Vec2 screen = engine().screenSize();
    Vec2 fallback{screen.x * 0.5f, screen.y * kArrowStartHeight};
    if (!aimOrigin || !mainCamera) {
        return fallback;
    }
    Vec3 at = mainCamera->WorldToScreenPoint(aimOrigin->position());
    return at.z > 0 ? Vec2{at.x, at.y} : fallback;
}

void InputManager::ShowArrow() {
    if (!swipeLine || !inputCamera) {
        return;
    }
    float width = ScreenWidth();
    Vec2 start = ArrowStart();
    Vec2 tip = start + aimDisplacement * width;
    Vec2 swipe = AimSwipe();
    float blend = std::clamp(2 * swipe.Magnitude() / Sensitivity().Magnitude(), 0.0f, 1.0f);
    Rgba colour = Rgba::Lerp(initialColor, endColor, blend);
    swipeLine->points[0] = LinePoint(start);
    swipeLine->points[1] = LinePoint(tip);
    swipeLine->startColor = swipeLine->endColor = colour;
    ShowLine(true);
    Vec2 back = aimDisplacement.Magnitude() > 0
                    ? aimDisplacement * (-1 / aimDisplacement.Magnitude())
                    : Vec2{0, -1};
    for (int side = 0; side < 2; ++side) {
        platform::LineWidget* head = aimHead[side];
        if (!head) {
            continue;
        }
        float angle = side == 0 ? kHeadAngle : -kHeadAngle;
        Vec2 stroke{back.x * std::cos(angle) - back.y * std::sin(angle),
                    back.x * std::sin(angle) + back.y * std::cos(angle)};
        head->points[0] = LinePoint(tip);
        head->points[1] = LinePoint(tip + stroke * (kHeadLength * width));
        head->startColor = head->endColor = colour;
    }
}

void InputManager::ReadTouch(const platform::Touch& touch) {
    using platform::TouchPhase;
    if (inputStarted && touch.phase == TouchPhase::Ended) {
        InputEnd(touch.position);
    } else if (!inputStarted && touch.phase == TouchPhase::Began &&
               !platform::EventSystem::IsPointerClaimed(touch.fingerId)) {
        InputStart(touch.position);
    } else if (inputStarted &&
               (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)) {
        InputMove(touch.position);
    }
}

void InputManager::ReadMouse() {
    using platform::Input;
    if (inputStarted && Input::GetMouseButtonUp(0)) {
        InputEnd(Input::mousePosition());
    } else if (!inputStarted && Input::GetMouseButtonDown(0) &&
               !platform::EventSystem::IsPointerClaimed(platform::EventSystem::MousePointerId(0))) {
        InputStart(Input::mousePosition());
    } else if (inputStarted) {
        InputMove(Input::mousePosition());
    }
}

void InputManager::SetActive(bool enabled) {
    // A shot the user may play now starts from the neutral aim.
    if (enabled && !swipeActive) {
        ResetAim();
    }
    swipeActive = enabled;
    if (!enabled) {
        ShowLine(false);
        inputStarted = false;
        aiming = false;
    }
    onSetEnable.Raise(enabled);
}

bool InputManager::ForceInputEnd() {
    return InputEnd(inputCurrentPosition * ScreenWidth());
}

void InputManager::InputStart(Vec2 position) {
    keysPlay_ = false;
    aiming = false;
    inputStartPositionRaw = position;
    inputStartPosition = position / ScreenWidth();
    // A gesture lifted before any move step measures from here, not from the last gesture.
    inputCurrentPosition = inputStartPosition;
    inputStartTime = platform::Time::timeAsDouble();
    inputStarted = true;
    StartLine(position);
}

void InputManager::InputMove(Vec2 position) {
    inputCurrentPosition = position / ScreenWidth();
    if (Swipe().Magnitude() < deadZone) {
        ShowLine(false);
    } else if (swipeActive) {
        ShowLine(true);
        ExtendLine(position);
    }
}

bool InputManager::InputEnd(Vec2 position) {
    if (!inputStarted) {
        return false;
    }
    // The last move step's position decides the swipe; the lift position only aims a tap.
    Vec2 swipe = Swipe();
    inputStarted = false;
    inputEndTime = platform::Time::timeAsDouble();
    ClearLine();
    double duration = inputEndTime - inputStartTime;
    if (ReportSwipe(swipe, duration)) {
        return true;
    }
    if (duration <= kMaxTapDuration + kDurationTolerance) {
        ReportTap(position);
    }
    return false;
}

bool InputManager::ReportSwipe(Vec2 swipe, double duration) {
    if (swipe.Magnitude() < deadZone) {
        return false;
    }
    platform::Log::Info("Swipe " + platform::ToString(swipe));
    if (swipeActive) {
        onSwipe.Raise(swipe, static_cast<float>(duration));
    }
    return true;
}

void InputManager::ReportTap(Vec2 position) {
    if (!mainCamera) {
        return;
    }
    // A ray parallel to the ground, or one that leaves it behind (a camera looking up), has no
    // ground point under the finger; such a press reports no tap rather than a made-up point.
    platform::Ray ray = mainCamera->ScreenPointToRay(position);
    float distance = 0;
    if (courtPlane.Raycast(ray, distance)) {
        onClick.Raise(ray.GetPoint(distance));
    }
}

void InputManager::StartLine(Vec2 position) {
    if (!swipeLine || !inputCamera) {
        return;
    }
    Vec3 p = LinePoint(position);
    swipeLine->points[0] = p;
    swipeLine->points[1] = p;
    ShowLine(true);
}

void InputManager::ExtendLine(Vec2 position) {
    if (!swipeLine || !inputCamera) {
        return;
    }
    Vec2 swipe = Swipe();
    Vec2 sensitivity = Sensitivity();
    float blend = std::clamp(2 * swipe.Magnitude() / sensitivity.Magnitude(), 0.0f, 1.0f);
    Rgba colour = Rgba::Lerp(initialColor, endColor, blend);
    float width = ScreenWidth();
    // The vertical reach is also a screen width: swipes are measured in widths on both axes.
    float x = HeldCoordinate(swipe.x, position.x, inputStartPositionRaw.x, width / sensitivity.x);
    float y = HeldCoordinate(swipe.y, position.y, inputStartPositionRaw.y, width / sensitivity.y);
    swipeLine->points[1] = LinePoint({x, y});
    swipeLine->startColor = colour;
    swipeLine->endColor = colour;
}

void InputManager::ClearLine() {
    ShowLine(false);
    if (swipeLine) {
        swipeLine->points[0] = Vec3{};
        swipeLine->points[1] = Vec3{};
    }
}

void InputManager::ShowLine(bool shown) {
    if (swipeLine) {
        swipeLine->SetEnabled(shown);
    }
    // The head belongs to the keys' arrow only; a finger's line has none.
    for (platform::LineWidget* head : aimHead) {
        if (head) {
            head->SetEnabled(shown && !inputStarted);
        }
    }
}

Vec2 InputManager::Swipe() const {
    return Scale(inputCurrentPosition - inputStartPosition, Sensitivity());
}

float InputManager::ScreenWidth() const {
    return engine().screenSize().x;
}

Vec3 InputManager::LinePoint(Vec2 position) const {
    return inputCamera->ScreenToWorldPoint({position.x, position.y, lineDistanceToCamera});
}

}  // namespace kickrally
