#pragma once
// One trophy picture of the trophy row, or the trophy at stake on the versus screen: locked
// until the trophy has been won, with "x2", "x3"... once it has been won more than once.

#include "platform/component.hpp"
#include "platform/widgets.hpp"
#include "progression/trophy.hpp"

namespace kickrally {

class TrophyView : public platform::Component {
  public:
    // Set in the scene.
    int id = 0;  // which trophy the view shows
    platform::Image* trophyImage = nullptr;
    platform::Text* quantity = nullptr;  // optional

    void Setup(const Trophy& trophy, bool forceUnlocked);
};

}  // namespace kickrally
