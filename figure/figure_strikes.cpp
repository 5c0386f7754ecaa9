#include "figure/figure_strikes.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "figure/figure_reach.hpp"
#include "figure/figure_skeleton.hpp"
#include "figure/figure_stances.hpp"

namespace kickrally::figure_strikes {

using platform::AnimatorState;
using platform::Vec3;
namespace stances = figure_stances;

namespace {

constexpr int kRight = FigurePose::Index(FigureSide::Right);
constexpr int kLeft = FigurePose::Index(FigureSide::Left);
// A strike point further left than this is struck with the left leg.
constexpr float kLeftSideFrom = -0.05f;
// The limb's end stops this short of the ball's centre, on the ball's near side.
constexpr float kContactInset = 0.1f;
// The foot stretched along the shin for a kick.
constexpr float kPointedToes = 45;
// Degrees the kicking thigh rises on past the contact.
constexpr float kFollowThrough = 22;

// A strike written for the right side: its three poses and which end meets the ball.
struct Shape {
    FigureLimb limb = FigureLimb::Foot;
    FigurePose windup, contact, follow;
    float standingBend = 0;  // the standing leg's knee, for kicks
};

// How one kick differs from another (right leg kicking, degrees).
struct KickStyle {
    float windHip, windKnee;   // the leg drawn back
    float lean;                // spine at the contact: back when negative
    float supportBend;         // knee of the standing leg at the wind-up
    float turn;                // hips opened at the wind-up, closed through the ball
    float sideLean;            // spine leaning away from the kick
    float reachHip, reachOut;  // the contact's starting guess for the thigh
    float back;                // the contact's starting guess for how far the hips step back
};

KickStyle StyleOf(Attacks attack) {
    switch (attack) {
        case Attacks::strongKick:
            return {50, 105, -18, 24, 18, 0, -95, 5, -0.2f};
        case Attacks::Volley:
            return {30, 80, -10, 26, 24, 18, -80, 35, -0.15f};
        case Attacks::Serve:
            return {40, 90, -10, 18, 12, 0, -90, 5, -0.2f};
        case Attacks::clutch:
            return {15, 45, 18, 45, 0, 0, -45, 0, 0.05f};
        default:
            return {35, 85, -8, 18, 8, 0, -85, 5, -0.2f};
    }
}

Shape Kick(const KickStyle& k) {
    Shape s;
    s.standingBend = k.supportBend;
    s.windup = stances::Stand();
    s.windup.hip[kRight] = {k.windHip, 0, 0};
    s.windup.knee[kRight] = {k.windKnee, 0, 0};
    s.windup.ankle[kRight] = {25, 0, 0};
    s.windup.hips.y = k.turn;
    s.windup.spine = {6, -k.turn / 2, 0};
    s.windup.shoulder[kRight] = {30, 0, 35};
    s.windup.shoulder[kLeft] = {-50, 0, -40};

    s.contact = s.windup;
    s.contact.hip[kRight] = {k.reachHip, 0, k.reachOut};
    s.contact.knee[kRight] = {20, 0, 0};
    s.contact.ankle[kRight] = {kPointedToes, 0, 0};
    s.contact.hips.y = -k.turn / 2;
    s.contact.hipsShift.z = k.back;
    s.contact.spine = {k.lean, k.turn / 4, k.sideLean};
    s.contact.shoulder[kRight] = {-20, 0, 55};
    s.contact.shoulder[kLeft] = {-45, 0, -60};

    s.follow = s.contact;
    s.follow.spine.x = 1.2f * k.lean;
    return s;
}

Shape Knee() {
    Shape s;
    s.limb = FigureLimb::Knee;
    s.windup = stances::Stand();
    stances::BendLeg(s.windup, FigureSide::Left, 15);
    s.windup.hip[kRight] = {15, 0, 0};
    s.windup.knee[kRight] = {50, 0, 0};
    stances::Arms(s.windup, {-25, 0, 40}, {-50, 0, 0});
    s.contact = s.windup;
    s.contact.hip[kRight] = {-85, 0, -5};
    s.contact.knee[kRight] = {105, 0, 0};
    s.contact.ankle[kRight] = {25, 0, 0};
    s.contact.spine.x = 12;
    s.contact.head.x = 15;
    stances::Arms(s.contact, {25, 0, 45}, {-30, 0, 0});
    s.follow = s.contact;
    s.follow.hip[kRight] = {-50, 0, 0};
    s.follow.knee[kRight] = {80, 0, 0};
    s.windup = stances::Grounded(s.windup);
    s.contact = stances::Grounded(s.contact);
    s.follow = stances::Grounded(s.follow);
    return s;
}

// Legs tucked under a jump, the head driving into the ball.
Shape Header() {
    Shape s;
    s.limb = FigureLimb::Head;
    s.windup = stances::Stand();
    stances::BendLeg(s.windup, FigureSide::Right, 50);
    stances::BendLeg(s.windup, FigureSide::Left, 50);
    s.windup.spine.x = -6;
    stances::Arms(s.windup, {35, 0, 15}, {-25, 0, 0});
    s.windup = stances::Grounded(s.windup);
    for (int leg : {kRight, kLeft}) {
        s.contact.hip[leg] = {-25, 0, 0};
        s.contact.knee[leg] = {55, 0, 0};
        s.contact.ankle[leg] = {20, 0, 0};
    }
    s.contact.spine.x = 25;
    s.contact.head.x = 12;
    stances::Arms(s.contact, {-45, 0, 40}, {-60, 0, 0});
    s.contact = stances::Grounded(s.contact);
    s.contact.hipsShift.y += 0.2f;
    s.follow = stances::Stand();
    stances::BendLeg(s.follow, FigureSide::Right, 40);
    stances::BendLeg(s.follow, FigureSide::Left, 40);
    s.follow.spine.x = 18;
    stances::Arms(s.follow, {-20, 0, 25}, {-40, 0, 0});
    s.follow = stances::Grounded(s.follow);
    return s;
}

Shape ShapeOf(Attacks attack) {
    switch (attack) {
        case Attacks::Header:
            return Header();
        case Attacks::Kneeing:
            return Knee();
        default:
            return Kick(StyleOf(attack));
    }
}

void Mirror(Shape& s) {
    s.windup = s.windup.Mirrored();
    s.contact = s.contact.Mirrored();
    s.follow = s.follow.Mirrored();
}

// The standing leg's foot stays on its spot on the ground however the hips move: the hips sink
// as far as a leg with its knee bent by `bend` degrees reaches, and the leg reaches down to the
// spot with the foot flat.
void Brace(FigurePose& pose, FigureSide standing, float bend) {
    using S = FigureSkeleton;
    const int i = FigurePose::Index(standing);
    const Vec3 spot = S::LimbEnd({}, FigureLimb::Foot, standing);
    const float full = S::kHipHeight + S::kHipJoint.y - spot.y;
    const float reach =
        full - (S::kThigh + S::kShin) * (1 - std::cos(bend / 2 * platform::mathf::kDeg2Rad));
    const float step = pose.hipsShift.z - spot.z;
    pose.hipsShift.y =
        std::min(0.0f, std::sqrt(std::max(0.0f, reach * reach - step * step)) - full);
    const ReachValue leg[] = {{&pose.hip[i].x, -90, 60}, {&pose.knee[i].x, 0, 120}};
    FigureReach::Solve(pose, FigureLimb::Foot, standing, spot, leg);
    pose.ankle[i].x = -(pose.hips.x + pose.hip[i].x + pose.knee[i].x);
}

void AimFoot(Shape& s, FigureSide side, Vec3 target) {
    const int i = FigurePose::Index(side);
    const FigureSide standing = FigurePose::Other(side);
    float outMin = FigurePose::Outward(side, -35), outMax = FigurePose::Outward(side, 50);
    if (outMin > outMax) {
        std::swap(outMin, outMax);
    }
    // A ball close in at hip height is only met leaning back, so the hips may step back.
    FigurePose& c = s.contact;
    const ReachValue kick[] = {{&c.hip[i].x, -125, 40},
                               {&c.hip[i].z, outMin, outMax},
                               {&c.knee[i].x, 0, 120},
                               {&c.hipsShift.z, -0.4f, 0.15f}};
    FigureReach::Solve(c, FigureLimb::Foot, side, target, kick);
    Brace(c, standing, 0.8f * s.standingBend);
    FigureReach::Solve(c, FigureLimb::Foot, side, target, std::span(kick).first(3));
    // The leg carries on up through the ball; the weight goes back with the kick and stays
    // there through the follow-through.
    s.follow.hip[i] = {std::max(c.hip[i].x - kFollowThrough, -135.0f), 0, c.hip[i].z / 2};
    s.follow.knee[i].x = c.knee[i].x / 2;
    s.windup.hipsShift.z = 0.4f * c.hipsShift.z;
    s.follow.hipsShift.z = c.hipsShift.z;
    Brace(s.windup, standing, s.standingBend);
    Brace(s.follow, standing, 0.8f * s.standingBend);
}

void AimKnee(FigurePose& contact, FigureSide side, Vec3 target) {
    const int i = FigurePose::Index(side);
    const ReachValue knee[] = {{&contact.hip[i].x, -125, 10}, {&contact.hip[i].z, -30, 30}};
    FigureReach::Solve(contact, FigureLimb::Knee, side, target, knee);
}

void AimHead(FigurePose& contact, Vec3 target) {
    const ReachValue jump[] = {{&contact.hipsShift.y, -0.15f, 0.55f},
                               {&contact.spine.x, -20, 50},
                               {&contact.spine.z, -25, 25}};
    FigureReach::Solve(contact, FigureLimb::Head, FigureSide::Right, target, jump);
}

// Which way from the ball's centre the striking end meets it: a head from in front of its
// hips, a knee from under the ball (it pops it up), a foot from behind and under (it lifts it).
Vec3 NearSide(const Shape& s, Vec3 ball) {
    switch (s.limb) {
        case FigureLimb::Head: {
            Vec3 hips{0, FigureSkeleton::kHipHeight + s.contact.hipsShift.y, 0};
            return (hips - ball).Normalized();
        }
        case FigureLimb::Knee:
            return Vec3{0, -1, -0.6f}.Normalized();
        default:
            return Vec3{0, -0.6f, -1}.Normalized();
    }
}

// The shape for the side the ball is on, its contact bent until the striking end is on the
// ball's near side.
Shape Aimed(Shape s, Vec3 ball, FigureSide& side) {
    side =
        s.limb != FigureLimb::Head && ball.x < kLeftSideFrom ? FigureSide::Left : FigureSide::Right;
    if (side == FigureSide::Left) {
        Mirror(s);
    }
    Vec3 target = ball + NearSide(s, ball) * kContactInset;
    switch (s.limb) {
        case FigureLimb::Head:
            AimHead(s.contact, target);
            break;
        case FigureLimb::Knee:
            AimKnee(s.contact, side, target);
            break;
        default:
            AimFoot(s, side, target);
            break;
    }
    return s;
}

}  // namespace

FigureMotion Strike(const AnimatorState& state, Attacks attack, Vec3 target) {
    const float length = state.length;
    const float contact = FigureMotion::EventTime(state, "OnAttackHitBall", 0.3f * length);
    FigureSide side;
    Shape s = Aimed(ShapeOf(attack), target, side);
    return FigureMotion::Keyed({{0, stances::Ready()},
                                {0.55f * contact, s.windup},
                                {contact, s.contact, true},
                                {contact + 0.35f * (length - contact), s.follow},
                                {length, stances::Stand()}},
                               contact);
}

FigureMotion Serve(const AnimatorState& state, Vec3 target) {
    const float length = state.length;
    const float contact = FigureMotion::EventTime(state, "OnHitBallServing", 0.35f * length);
    FigureSide side;
    Shape s = Aimed(Kick(StyleOf(Attacks::Serve)), target, side);
    const int hand = FigurePose::Index(side);
    // The hand on the kicking side holds the ball up, then tosses it.
    FigurePose hold = stances::Stand();
    hold.shoulder[hand] = {-55, 0, FigurePose::Outward(side, 10)};
    hold.elbow[hand] = {-35, 0, 0};
    hold.head.x = 10;
    FigurePose toss = hold;
    toss.shoulder[hand] = {-120, 0, FigurePose::Outward(side, 12)};
    toss.elbow[hand] = {-10, 0, 0};
    toss.head.x = -20;
    toss.hipsShift.y += 0.02f;
    return FigureMotion::Keyed({{0, hold},
                                {0.4f * contact, toss},
                                {0.75f * contact, s.windup},
                                {contact, s.contact, true},
                                {contact + 0.3f * (length - contact), s.follow},
                                {length, stances::Stand()}},
                               contact);
}

}  // namespace kickrally::figure_strikes
