#pragma once
// Rewards that fly across the screen: coins into the coin counter, a claimed trophy into its
// slot. Copies of a picture drift out from a source point, swoop into the target and shrink
// away; the caller's callback runs once, when the last copy has gone.

#include <functional>

#include "frontend/scripted_animation_config.hpp"
#include "platform/math.hpp"

namespace platform {
class Canvas;
class SceneObject;
}  // namespace platform

namespace kickrally {

class ScriptedAnimation {
  public:
    static void ScreenAnimation(const platform::SceneObject& template_,
                                platform::Vec3 sourcePosition, platform::SceneObject& target,
                                platform::Canvas& canvas, float duration, int quantity, float scale,
                                float spread, std::function<void()> callback);
    static void CreateGenericPrize(ScriptedAnimationConfig config, platform::Canvas& canvas);
};

}  // namespace kickrally
