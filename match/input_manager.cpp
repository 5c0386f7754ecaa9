#include "match/input_manager.hpp"

#include <algorithm>
#include <string>

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/template_store.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {
// A press this long or shorter, and too small to be a swipe, is a tap.
constexpr double kMaxTapDuration = 0.2;
// Game time adds up the frames' single-precision steps, so twelve frames at 60 a second come
// to 0.2 s and a hundred-millionth more; a microsecond, far shorter than a frame, absorbs that.
constexpr double kDurationTolerance = 1e-6;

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
    swipeActive = enabled;
    if (!enabled) {
        ShowLine(false);
        inputStarted = false;
    }
    onSetEnable.Raise(enabled);
}

bool InputManager::ForceInputEnd() {
    return InputEnd(inputCurrentPosition * ScreenWidth());
}

void InputManager::InputStart(Vec2 position) {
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
    if (swipe.Magnitude() >= deadZone) {
        platform::Log::Info("Swipe " + platform::ToString(swipe));
        if (swipeActive) {
            onSwipe.Raise(swipe, static_cast<float>(duration));
        }
        return true;
    }
    if (duration <= kMaxTapDuration + kDurationTolerance) {
        ReportTap(position);
    }
    return false;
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
