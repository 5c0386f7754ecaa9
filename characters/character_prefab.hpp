#pragma once
// What a character template carries: the model's fake ball, its animation set-up, the effect
// shown on the versus screen, and the character's strike table.

#include <memory>
#include <string>
#include <vector>

#include "characters/character_config.hpp"
#include "platform/component.hpp"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace kickrally {

class CharacterPrefab : public platform::Component {
  public:
    platform::SceneObject* fakeBall = nullptr;
    platform::Animator* animator = nullptr;
    std::string avatar;
    platform::SceneObject* particleInVersus = nullptr;
    std::vector<StrikesConfig> strikesConfig;
};

}  // namespace kickrally
