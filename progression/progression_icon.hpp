#pragma once
// One opponent's icon on the versus screen's progression bar (and on the upgrade screen): its
// picture, beaten or not, its short name, the champion's title, and a border that marks the
// opponent the user plays next.

#include <string>

#include "platform/math.hpp"
#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"
#include "progression/match_config.hpp"

namespace kickrally {

class ProgressionIcon : public platform::Component {
  public:
    // Set in the scene.
    platform::Image* icon = nullptr;
    platform::Image* border = nullptr;
    platform::Rgba currentEnemyColor = platform::Rgba::White();
    platform::Rgba normalEnemyColor = platform::Rgba::White();
    platform::SceneObject* defeatCheckIcon = nullptr;  // optional
    platform::SceneObject* championTitle = nullptr;
    platform::SceneObject* currentEnemyIcon = nullptr;
    platform::Text* enemyName = nullptr;

    const MatchConfig* myConfig = nullptr;

    void Setup(const MatchConfig& match, const std::string& name);
    void Setup(MatchType type, const std::string& picture, const std::string& name);
    void SetDefeated(bool isDefeated);
    void SetAsCurrent(bool isCurrent);
    void Disable();
};

}  // namespace kickrally
