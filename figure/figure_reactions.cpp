/*
 * Builds each reaction as a short list of key poses. Small builders make a pose from the shared
 * standing stance, or from a blank one for the dive, and the public functions adjust the results
 * and pair them with fractions of the clip. Keys then turns the fractions into clip times and sets
 * the feet on the ground, so builders can bend legs without working out the hip height.
 */
#include "figure/figure_reactions.hpp"

#include <utility>
#include <vector>

#include "figure/figure_stances.hpp"

namespace kickrally::figure_reactions {

using platform::AnimatorState;
using platform::Vec3;
namespace stances = figure_stances;

namespace {

constexpr int kRight = FigurePose::Index(FigureSide::Right);
constexpr int kLeft = FigurePose::Index(FigureSide::Left);

// Keys at fractions of the clip's length.
FigureMotion Keys(const AnimatorState& state, std::vector<std::pair<float, FigurePose>> fractions) {
    std::vector<FigureMotion::Key> keys;
    for (auto& [fraction, pose] : fractions) {
        // Grounding comes last because it depends on the final hip and leg angles, which callers
        // still edit after a builder returns.
        keys.push_back({fraction * state.length, stances::Grounded(pose)});
    }
    return FigureMotion::Keyed(std::move(keys));
}

// Starts from a blank pose, not Stand, so joints left unset keep their defaults. A larger headUp
// tips the head further back.
FigurePose Stretched(float headUp) {
    FigurePose p;
    stances::Arms(p, {-165, 0, 15}, {-5, 0, 0});
    p.hip[kRight] = {12, 0, 5};
    p.hip[kLeft] = {12, 0, -5};
    p.knee[kRight] = {15, 0, 0};
    p.knee[kLeft] = {25, 0, 0};
    p.ankle[kRight] = {30, 0, 0};
    p.ankle[kLeft] = {30, 0, 0};
    p.head.x = -headUp;
    return p;
}

// Both legs bend alike, so 55 gives thighs at -27.5 and knees at 55. The hips stay at Stand's
// height until Keys grounds the pose.
FigurePose Crouch(float knees, float lean) {
    FigurePose p = stances::Stand();
    stances::BendLeg(p, FigureSide::Right, knees);
    stances::BendLeg(p, FigureSide::Left, knees);
    p.spine.x = lean;
    return p;
}

// Scales the angles, so 1.1 lifts the elbows' -90 to -99. An amount of 0 is not Stand, since the
// arms are overwritten with zeros.
FigurePose Shrug(float amount) {
    FigurePose p = stances::Stand();
    stances::Arms(p, {10 * amount, 0, 28 * amount}, {-90 * amount, 35 * amount, 0});
    p.head = {5 * amount, 0, 12 * amount};
    p.spine.x = -3 * amount;
    p.hipsShift.y = 0.02f * amount;
    return p;
}

// Only the right arm pumps, so the arms are set one by one and the left's z is negative to point
// outward. A bounce of 1 bends the knees to 35, 0 to 10.
FigurePose Pump(bool up, float bounce) {
    FigurePose p = Crouch(10 + 25 * bounce, 5 + 12 * bounce);
    p.shoulder[kRight] = up ? Vec3{-160, 0, 20} : Vec3{-40, 0, 30};
    p.elbow[kRight] = up ? Vec3{-20, 0, 0} : Vec3{-125, 0, 0};
    p.shoulder[kLeft] = {-30, 0, -22};
    p.elbow[kLeft] = {-95, 0, 0};
    p.head.x = up ? -15.0f : 5.0f;
    return p;
}

FigurePose Slumped(float amount) {
    FigurePose p = Crouch(6 + 10 * amount, 25 + 8 * amount);
    p.head.x = 30 + 10 * amount;
    stances::Arms(p, {6, 0, 3}, {-6, 0, 0});
    p.hips.x = 5 * amount;
    return p;
}

}  // namespace

FigureMotion Tackle(const AnimatorState& state) {
    // Aligned with the clip's dive: the contact, flat on the ground, up again.
    float hit = FigureMotion::EventTime(state, "OnBallHitTackle", 0.17f * state.length);
    // Keys multiplies by the length, so the event's time is divided by it here: a hit at 0.17 of
    // the clip gives launch 0.085 and dive 0.17. The keys stay in time order only while the hit
    // falls before 0.34.
    float launch = 0.5f * hit / state.length, dive = hit / state.length;
    FigurePose launchPose = Crouch(55, 25);
    stances::Arms(launchPose, {40, 0, 15}, {-20, 0, 0});
    FigurePose rising = Crouch(90, 40);
    stances::Arms(rising, {-60, 0, 20}, {-20, 0, 0});
    return Keys(state, {{0, stances::Ready()},
                        {launch, launchPose},
                        {dive, Stretched(40)},
                        {0.34f, Stretched(60)},
                        {0.67f, Stretched(60)},
                        {0.85f, rising},
                        {1, stances::Stand()}});
}

FigureMotion Miss(const AnimatorState& state) {
    FigurePose lunge = Crouch(35, 30);
    lunge.hip[kRight] = {-45, 0, 0};
    lunge.knee[kRight] = {20, 0, 0};
    lunge.hipsShift.z = 0.1f;
    stances::Arms(lunge, {-60, 0, 10}, {-10, 0, 0});
    FigurePose stumble = Crouch(45, 40);
    stumble.head.x = 20;
    // Set separately because Arms would mirror them, and the flailing arms differ.
    stumble.shoulder[kRight] = {-100, 0, 60};
    stumble.shoulder[kLeft] = {-20, 0, -70};
    stumble.hipsShift.z = 0.15f;
    return Keys(state, {{0, stances::Ready()},
                        {0.22f, lunge},
                        {0.5f, stumble},
                        {0.78f, Crouch(20, 15)},
                        {1, stances::Stand()}});
}

FigureMotion DontSwipe(const AnimatorState& state) {
    return Keys(
        state,
        {{0, stances::Stand()}, {0.25f, Shrug(1)}, {0.7f, Shrug(1.1f)}, {1, stances::Stand()}});
}

FigureMotion HittedByBall(const AnimatorState& state) {
    FigurePose impact = stances::Stand();
    impact.spine.x = -35;
    impact.head.x = -30;
    impact.hips.x = -10;
    impact.hipsShift.z = -0.12f;
    stances::Arms(impact, {-70, 0, 55}, {-20, 0, 0});
    impact.hip[kRight] = {-35, 0, 0};
    impact.knee[kRight] = {40, 0, 0};
    FigurePose stagger = Crouch(35, -20);
    // The hips slide from -0.12 at the impact to -0.25 here; recover sets no shift, so they come
    // forward again by 0.6.
    stagger.hipsShift.z = -0.25f;
    stances::Arms(stagger, {-30, 0, 50}, {-30, 0, 0});
    FigurePose recover = Crouch(30, 25);
    stances::Arms(recover, {-40, 0, 10}, {-20, 0, 0});
    return Keys(state, {{0, stances::Stand()},
                        {0.07f, impact},
                        {0.3f, stagger},
                        {0.6f, recover},
                        {1, stances::Stand()}});
}

// Deep dips alternate with raised fists at 0.2, 0.44 and 0.68, an even beat of 0.24.
FigureMotion MidGameCommemoration(const AnimatorState& state) {
    return Keys(state, {{0, stances::Stand()},
                        {0.1f, Pump(false, 0.3f)},
                        {0.2f, Pump(true, 0)},
                        {0.32f, Pump(false, 1)},
                        {0.44f, Pump(true, 0)},
                        {0.56f, Pump(false, 1)},
                        {0.68f, Pump(true, 0)},
                        {0.85f, Pump(false, 0.2f)},
                        {1, stances::Stand()}});
}

FigureMotion Lose(const AnimatorState& state) {
    // Ends on the full slump, not on Stand, so the last pose stays bowed.
    return Keys(state, {{0, stances::Stand()}, {0.25f, Slumped(0)}, {1, Slumped(1)}});
}

}  // namespace kickrally::figure_reactions
