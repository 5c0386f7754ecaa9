#include "frontend/loading_circle_animation.hpp"

#include <cmath>
#include <numbers>

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

void LoadingCircleAnimation::Update() {
    angle_ = std::fmod(angle_ - 360 * duration * platform::Time::deltaTime(), 360.0f);
    // The screen's viewing axis is the object's z.
    gameObject().SetLocalEulerAngles({0, 0, angle_});
    if (mark) {
        float radians = angle_ * std::numbers::pi_v<float> / 180;
        // At angle 0 the mark is at twelve o'clock; a negative angle moves it clockwise.
        mark->SetLocalPosition({-radius * std::sin(radians), radius * std::cos(radians), 0});
    }
}

}  // namespace kickrally
