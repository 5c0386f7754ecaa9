#pragma once
// The controls of a character's figure: juggling the fake ball the control clips move. Each time
// the clip's ball comes down and goes up again the figure touches it (the chest for a high ball,
// a knee at waist height, a foot below that, the legs in turn), and between touches it keeps its
// balance with its arms out and its eyes on the ball.

#include "figure/figure_motion.hpp"
#include "platform/animation/animator_state.hpp"

namespace kickrally::figure_controls {

// The ball's path is the state's "FakeBall" curve; without one the figure just waits ready.
FigureMotion Control(const platform::AnimatorState& state);

}  // namespace kickrally::figure_controls
