#pragma once
// The row of trophies on the versus screen and the champion screen: every trophy of the
// collection, refreshed whenever one is won.

#include <vector>

#include "platform/component.hpp"
#include "platform/scene_object.hpp"
#include "progression/trophy.hpp"
#include "progression/trophy_view.hpp"

namespace kickrally {

class TrophiesVersusView : public platform::Component {
  public:
    // Set in the scene.
    platform::SceneObject* holder = nullptr;
    std::vector<TrophyView*> trophiesView;

    void UpdateTrophies();
    void OnTrophyChange(Trophy* trophy);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace kickrally
