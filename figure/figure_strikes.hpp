#pragma once
// The strikes of a character's figure, and the serve: a wind-up, the contact, a follow-through
// and back to standing. The contact pose is solved so that the striking limb (the head of a
// header, the knee of a kneeing, the foot of every kick) meets the ball at the strike point when
// the clip calls its contact event. A strike point left of the figure's middle is struck with
// the left leg.

#include "figure/figure_motion.hpp"
#include "foundation/shared_types.hpp"
#include "platform/animation/animator_state.hpp"

namespace kickrally::figure_strikes {

// `target` is the ball's centre at the contact, in the figure's frame; the contact is the
// clip's OnAttackHitBall.
FigureMotion Strike(const platform::AnimatorState& state, Attacks attack, platform::Vec3 target);
// A toss of the hand, then the kick that meets the ball at `target` at OnHitBallServing.
FigureMotion Serve(const platform::AnimatorState& state, platform::Vec3 target);

}  // namespace kickrally::figure_strikes
