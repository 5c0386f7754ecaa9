/*
 * Turns a control clip into keyed poses for the juggling figure. The ball's curve is scanned for
 * touches first; each touch becomes a pose that meets the ball, with a watching pose on either
 * side, and the ball's other keys add more watching poses. All the solving happens while the keys
 * are built, so playing the clip only blends them.
 */
#include "figure/figure_controls.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "figure/figure_reach.hpp"
#include "figure/figure_skeleton.hpp"
#include "figure/figure_stances.hpp"

namespace kickrally::figure_controls {

using platform::AnimatorState;
using platform::ClipCurve;
using platform::Vec3;
using platform::mathf::kRad2Deg;
namespace stances = figure_stances;

namespace {

constexpr float kTouchLead = 0.13f;  // the limb rises this long before the touch
constexpr float kChestFrom = 1.15f;  // balls this high are met with the chest
constexpr float kKneeFrom = 0.75f;   // then the knee; lower ones with the foot
constexpr float kBallUnder = 0.18f;  // the touching end sits this far under the ball's centre
constexpr float kEyeHeight = 1.65f;

struct Touch {
    float time;
    FigureSide side;
};

// The moments the ball stops coming down and goes up again: a touch each.
std::vector<Touch> Touches(const ClipCurve& ball) {
    std::vector<Touch> touches;
    const auto& keys = ball.keys();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        float y = keys[i].position->y;
        // The first key counts as fallen, so a clip that opens with the ball rising starts with a
        // touch; the last key has no successor and is never one. Heights 1.0, 0.4, 1.2 give one
        // touch, at 0.4.
        bool fell = i == 0 || keys[i - 1].position->y >= y;
        if (fell && keys[i + 1].position->y > y) {
            // A chest touch uses up a turn too, because the side is dealt out before the height is
            // looked at.
            FigureSide side = touches.size() % 2 ? FigureSide::Left : FigureSide::Right;
            touches.push_back({keys[i].time, side});
        }
    }
    return touches;
}

FigurePose Balance() {
    FigurePose p = stances::Ready();
    stances::Arms(p, {-20, 0, 42}, {-40, 0, 0});
    stances::BendLeg(p, FigureSide::Right, 22);
    stances::BendLeg(p, FigureSide::Left, 22);
    p.spine.x = 6;
    return stances::Grounded(p);
}

// Takes the spine's lean off the head's pitch, as the lean already tips the view. A ball at y
// 0.65, z 1 lies 45 degrees down; with the spine at 6 the head turns 39. Holding z at 0.1 or more
// treats a ball overhead or behind as just in front.
void Watch(FigurePose& p, Vec3 ball) {
    float down = std::atan2(kEyeHeight - ball.y, std::max(ball.z, 0.1f)) * kRad2Deg;
    p.head.x = std::clamp(down - p.spine.x, -50.0f, 45.0f);
}

FigurePose Touching(Vec3 ball, FigureSide side) {
    const int i = FigurePose::Index(side);
    FigurePose p = Balance();
    if (ball.y >= kChestFrom) {
        p.spine.x = -14;
        p.hipsShift.z = -0.03f;
        return p;
    }
    FigureLimb limb = ball.y >= kKneeFrom ? FigureLimb::Knee : FigureLimb::Foot;
    p.hip[i] = limb == FigureLimb::Knee ? Vec3{-80, 0, 0} : Vec3{-35, 0, 0};
    p.knee[i] = limb == FigureLimb::Knee ? Vec3{95, 0, 0} : Vec3{45, 0, 0};
    p.ankle[i] = {limb == FigureLimb::Knee ? 15.0f : -10.0f, 0, 0};
    p = stances::Grounded(p);
    // The solver writes through these pointers into p and changes nothing else, so the hips stay
    // where Grounded left them. Bending the knee does not move the knee itself, so that angle is
    // offered only for a foot.
    std::vector<ReachValue> values{{&p.hip[i].x, -125, 20}, {&p.hip[i].z, -30, 30}};
    if (limb == FigureLimb::Foot) {
        values.push_back({&p.knee[i].x, 0, 120});
    }
    FigureReach::Solve(p, limb, side, ball - Vec3{0, kBallUnder, 0}, values);
    return p;
}

FigureMotion::Key Watching(const ClipCurve& ball, float time) {
    FigurePose p = Balance();
    Watch(p, ball.PositionAt(time));
    return {time, p};
}

bool NearTouch(float time, const std::vector<Touch>& touches) {
    return std::any_of(touches.begin(), touches.end(),
                       [&](const Touch& t) { return std::fabs(t.time - time) < kTouchLead; });
}

}  // namespace

FigureMotion Control(const AnimatorState& state) {
    auto curve = std::find_if(state.curves.begin(), state.curves.end(), [](const ClipCurve& c) {
        return c.object() == "FakeBall" && c.movesPosition();
    });
    if (curve == state.curves.end()) {
        return FigureMotion::Keyed({{0, Balance()}});
    }
    const ClipCurve& ball = *curve;
    std::vector<Touch> touches = Touches(ball);
    std::vector<FigureMotion::Key> keys;
    for (const Touch& t : touches) {
        keys.push_back(Watching(ball, std::max(0.0f, t.time - kTouchLead)));
        FigurePose touch = Touching(ball.PositionAt(t.time), t.side);
        Watch(touch, ball.PositionAt(t.time));
        keys.push_back({t.time, touch});
        keys.push_back(Watching(ball, t.time + kTouchLead));
    }
    for (const platform::CurveKey& k : ball.keys()) {
        // A touch at 0.50 already has keys at 0.37, 0.50 and 0.63, so a ball key at 0.45 is
        // dropped; a watching pose there would pull the limb back down just before contact.
        if (!NearTouch(k.time, touches)) {
            keys.push_back(Watching(ball, k.time));
        }
    }
    keys.push_back(Watching(ball, state.length));
    // Close touches can push their keys out of order, and the motion expects increasing times.
    // Keys with equal times keep the order they were pushed in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return FigureMotion::Keyed(std::move(keys));
}

}  // namespace kickrally::figure_controls
