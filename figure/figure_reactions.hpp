#pragma once
// The one-off moves of a character's figure that answer the game rather than the ball: the dive
// (the clip's own curve lays the body down; the figure stretches out along it), the stumble of a
// missed control, the shrug of a ball let go, being knocked back by the special kick, the fist
// pump of a point won and the slump of a match lost. Keys are placed as fractions of the clip,
// so a retimed clip keeps its shape.

#include "figure/figure_motion.hpp"
#include "platform/animation/animator_state.hpp"

namespace kickrally::figure_reactions {

FigureMotion Tackle(const platform::AnimatorState& state);
FigureMotion Miss(const platform::AnimatorState& state);
FigureMotion DontSwipe(const platform::AnimatorState& state);
FigureMotion HittedByBall(const platform::AnimatorState& state);
FigureMotion MidGameCommemoration(const platform::AnimatorState& state);
FigureMotion Lose(const platform::AnimatorState& state);

}  // namespace kickrally::figure_reactions
