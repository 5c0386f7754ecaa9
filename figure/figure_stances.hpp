#pragma once
// The stances every move of a character's figure starts from and returns to, and the small
// adjustments moves share: bending a leg with the foot kept flat, planting the feet.

#include "figure/figure_pose.hpp"

namespace kickrally::figure_stances {

// Upright and relaxed, arms hanging a little out.
FigurePose Stand();
// Knees bent, leaning in, hands up: waiting for the ball.
FigurePose Ready();
// Bends one leg's knee by `degrees`, the thigh forward and the foot flat.
void BendLeg(FigurePose& pose, FigureSide side, float degrees);
// Sets both arms: the right side's angles, mirrored for the left.
void Arms(FigurePose& pose, platform::Vec3 shoulder, platform::Vec3 elbow);
// Moves the hips up or down so that the lower foot stands on the ground.
FigurePose Grounded(FigurePose pose);

}  // namespace kickrally::figure_stances
