#pragma once
// Which move a character's figure makes in each state of the character controller, by the
// state's name, shaped by the state's clip (its length, its contact event, the fake ball's path)
// and by where the figure meets the ball. A state the figure has no move for stands idle.

#include <array>
#include <memory>
#include <vector>

#include "figure/figure_motion.hpp"
#include "foundation/shared_types.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/animation/animator_state.hpp"
#include "platform/math.hpp"

namespace kickrally {

// Where the ball's centre is when the figure strikes it, in the figure's frame (facing +z): one
// point per strike kind (indexed by the Attacks value) and the serve's.
struct FigureTargets {
    static constexpr std::size_t kAttackCount = 7;
    std::array<platform::Vec3, kAttackCount> strikes{{{0, 1.8f, 0.35f},
                                                      {0.3f, 1.0f, 0.5f},
                                                      {0.2f, 1.1f, 0.45f},
                                                      {0.2f, 0.9f, 0.5f},
                                                      {0, 0.6f, 0.4f},
                                                      {0.25f, 1.2f, 0.55f},
                                                      {0, 0.35f, 0.45f}}};
    platform::Vec3 serve{-0.3f, 1.0f, 0.5f};

    platform::Vec3& strike(Attacks attack) { return strikes[static_cast<std::size_t>(attack)]; }
    platform::Vec3 strike(Attacks attack) const {
        return strikes[static_cast<std::size_t>(attack)];
    }
    bool operator==(const FigureTargets&) const = default;
};

class FigureMoves {
  public:
    using Motions = std::vector<FigureMotion>;

    static FigureMotion ForState(const platform::AnimatorState& state,
                                 const FigureTargets& targets);
    // The moves of every state of `controller`, by state index. They are worked out once for
    // each controller and targets and then shared: every match's figures meet the same few.
    static std::shared_ptr<const Motions> ForController(
        const std::shared_ptr<const platform::AnimatorController>& controller,
        const FigureTargets& targets);
};

}  // namespace kickrally
