#pragma once
// The two pieces every screen of the game is built from: an interface object placed inside its
// parent, and a plain or rounded picture on it.

#include <string>

#include "platform/math.hpp"

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

namespace kickrally {

// A new object `at` canvas units from its parent's centre.
platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name,
                             platform::Vec2 at);

// A picture of `size` and `color` on `object`, its corners rounded by `radius`.
platform::Image& Picture(platform::SceneObject& object, platform::Vec2 size, platform::Rgba color,
                         float radius = 0);

}  // namespace kickrally
