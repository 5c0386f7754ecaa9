#pragma once
// The looping moves of a character's figure, worked out from the clip's time each frame: idle
// breathing, the ready bounce, the walks (steered by the walk's direction), and the two winner's
// celebrations. Every cycle repeats exactly once per pass of its clip, so a loop never jumps.

#include "figure/figure_motion.hpp"

namespace kickrally::figure_cycles {

FigurePose Idle(const FigureMotion::Moment& m);
FigurePose AggressiveIdle(const FigureMotion::Moment& m);
// Without a walk direction each walk takes its own: forward, backward, to the right.
FigurePose WalkForward(const FigureMotion::Moment& m);
FigurePose WalkBackward(const FigureMotion::Moment& m);
FigurePose WalkSideways(const FigureMotion::Moment& m);
// Arms up in a V, hopping.
FigurePose Win(const FigureMotion::Moment& m);
// Hips swaying, arms pumping in turn.
FigurePose WinDance(const FigureMotion::Moment& m);

}  // namespace kickrally::figure_cycles
