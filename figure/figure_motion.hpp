#pragma once
// How a character's figure moves through one animation state: poses keyed in clip time and eased
// one into the next (the strikes, the serve, the controls, the reactions), or a cycle worked out
// from the clip's time (breathing, walking, celebrating). Keys are made once, when the figure
// meets its animation controller; evaluating a motion allocates nothing.

#include <string_view>
#include <vector>

#include "figure/figure_pose.hpp"
#include "platform/animation/animator_state.hpp"

namespace kickrally {

class FigureMotion {
  public:
    struct Key {
        float time = 0;  // seconds into the clip
        FigurePose pose;
        // Passed through at speed (a strike's contact) instead of settled into.
        bool swift = false;
    };

    // What a pose is worked out from.
    struct Moment {
        float time = 0;    // seconds into the clip's current pass
        float length = 1;  // seconds of one pass
        // The walk's direction in the character's frame ("speedForward", "speedRight").
        float speedForward = 0;
        float speedRight = 0;
    };
    using Cycle = FigurePose (*)(const Moment&);

    FigureMotion() = default;
    // `keys` in increasing time; before the first and after the last, that key holds.
    static FigureMotion Keyed(std::vector<Key> keys, float contact = -1);
    static FigureMotion Cycling(Cycle cycle);

    // When the state's clip calls `function`, or `fallback` seconds when it never does.
    static float EventTime(const platform::AnimatorState& state, std::string_view function,
                           float fallback);

    FigurePose At(const Moment& moment) const;
    // Seconds into the clip at which the strike meets the ball; negative when there is none.
    float contact() const { return contact_; }

  private:
    FigurePose Between(const Key& from, const Key& to, float time) const;

    std::vector<Key> keys_;
    Cycle cycle_ = nullptr;
    float contact_ = -1;
};

}  // namespace kickrally
