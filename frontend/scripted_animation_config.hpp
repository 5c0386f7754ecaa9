#pragma once
// What a flying reward needs: the picture, where it starts and lands, how many copies, how
// long, how large and how scattered, and what runs once the last copy has landed.

#include "frontend/scripted_animation_config_builder.hpp"

namespace kickrally {

class ScriptedAnimationConfig : public ScriptedAnimationConfigBuilder<ScriptedAnimationConfig> {};

}  // namespace kickrally
