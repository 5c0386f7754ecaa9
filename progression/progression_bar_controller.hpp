#pragma once
// The versus screen's progression bar: one icon per opponent of the tournament, a bar filled
// up to the opponent the user plays next, and the last victory played as the bar moving on.

#include <vector>

#include "foundation/events.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "platform/widgets.hpp"
#include "progression/progression_icon.hpp"
#include "progression/tournament_config.hpp"

namespace kickrally {

class ProgressionBarController : public platform::Component {
  public:
    // Set in the scene: at least as many icons as non-bonus matches in any tournament.
    std::vector<ProgressionIcon*> icons;
    platform::Image* fill = nullptr;
    float animationDuration = 0.5f;
    // The bar's length in canvas units: the icons in use are spread along it, the first at its
    // start and the last at its end, where the fill stands at their matches. 0 leaves them
    // where the scene put them.
    float trackLength = 0;

    // The current tournament's matches, bonus entries included.
    const std::vector<MatchConfig>* currentMatches = nullptr;
    Event<void()> onFinishBarAnimation;

    void SetupBar(const TournamentConfig& tournament);
    // The bar as it stood before the last victory.
    void SetCurrentBarConfig(const MatchConfig* currentMatch);
    // Plays the last victory, when the bar is shown.
    void UpdateBar(const MatchConfig* previousMatch, const MatchConfig* currentMatch);

  private:
    platform::Routine VictoryAnimation(int from, int to);
    platform::Routine AnimateFill(float from, float to);
    // The match's position in currentMatches, or -1.
    int IconOf(const MatchConfig* match) const;
    int OpponentCount() const;
    // index / denominator, kept inside the bar however short the tournament.
    static float Share(int index, int denominator);
    ProgressionIcon* Icon(int index) const;

    platform::RoutineHandle animation_;
};

}  // namespace kickrally
