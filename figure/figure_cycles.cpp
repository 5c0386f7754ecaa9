/*
 * Computes the looping poses directly from the clip time, with no state kept between frames. Each
 * move turns the time into a phase or a hop fraction, drives the joints with sines of it and,
 * where the legs move, lets Grounded place the hips afterwards. The sines use whole multiples of
 * the phase, which is what makes the end of a pass meet its start.
 */
#include "figure/figure_cycles.hpp"

#include <algorithm>
#include <cmath>

#include "figure/figure_stances.hpp"

namespace kickrally::figure_cycles {

using platform::Vec2;
using platform::Vec3;
using platform::mathf::kPi;

namespace {

constexpr int kRight = FigurePose::Index(FigureSide::Right);
constexpr int kLeft = FigurePose::Index(FigureSide::Left);
constexpr float kStride = 30;    // degrees of thigh swing each way
constexpr float kStepLift = 45;  // extra knee bend of the swinging leg

// The cycle's angle, one full turn per pass of the clip.
float Phase(const FigureMotion::Moment& m) {
    // The floor on the length keeps a clip of zero length from dividing by zero.
    return 2 * kPi * m.time / std::max(m.length, 1e-3f);
}

// At phase 0 of a forward walk the right leg has swing 0 and lifting 1: thigh upright, knee 8 + 45
// = 53, ankle -18. A quarter turn later the thigh is at -30, fully forward, and the knee is back
// to 8. The sideways angle has the same sign for both legs, so they swing the same way instead of
// spreading.
void SwingLeg(FigurePose& p, int leg, Vec2 direction, float swing, float lifting) {
    p.hip[leg].x = -kStride * direction.y * swing;
    p.hip[leg].z = 0.6f * kStride * direction.x * swing;
    float lift = kStepLift * std::max(0.0f, lifting);
    p.knee[leg].x = 8 + lift;
    p.ankle[leg].x = -0.4f * lift;
}

FigurePose Walk(const FigureMotion::Moment& m, Vec2 fallback) {
    Vec2 direction{m.speedRight, m.speedForward};
    float magnitude = direction.Magnitude();
    // Only the direction counts, not the speed: (0.3, 0.4) becomes (0.6, 0.8). Below the threshold
    // the fallback also avoids dividing by zero.
    direction = magnitude > 0.2f ? direction / magnitude : fallback;
    const float phase = Phase(m), s = std::sin(phase), c = std::cos(phase);
    FigurePose p;
    // The leg moving the walk's way is in the air; the right leg leads on the first half.
    SwingLeg(p, kRight, direction, s, c);
    SwingLeg(p, kLeft, direction, -s, -c);
    figure_stances::Arms(p, {0, 0, 8}, {-25, 0, 0});
    // Each arm swings against the leg of its own side: at s = 1 walking forward, the right thigh
    // is at -30 and the right shoulder at +24. A purely sideways walk leaves the arms still.
    p.shoulder[kRight].x = 0.8f * kStride * direction.y * s;
    p.shoulder[kLeft].x = -0.8f * kStride * direction.y * s;
    p.hips.y = -6 * direction.y * s;
    p.spine.y = 8 * direction.y * s;
    p.spine.x = 4 * direction.y;
    return figure_stances::Grounded(p);
}

// 0 to 1 and back over one hop: up quickly, a short crouch on landing.
float Hop(float u) {
    return u < 0.6f ? std::sin(kPi * u / 0.6f) : 0.0f;
}
// Takes over where Hop ends: both are 0 at u = 0.6, so the knees do not jump.
float Landing(float u) {
    return u < 0.6f ? 0.0f : std::sin(kPi * (u - 0.6f) / 0.4f);
}

}  // namespace

FigurePose Idle(const FigureMotion::Moment& m) {
    const float breath = std::sin(Phase(m));
    FigurePose p = figure_stances::Stand();
    p.spine.x = 2 + 1.5f * breath;
    // Cancels the spine's breathing so the head keeps its pitch.
    p.head.x = -1.5f * breath;
    // Outward is positive z on the right and negative on the left, so opposite signs lift both
    // arms together.
    p.shoulder[kRight].z += 2 * breath;
    p.shoulder[kLeft].z -= 2 * breath;
    p.hips.z = 1.5f * std::sin(2 * Phase(m));
    return p;
}

FigurePose AggressiveIdle(const FigureMotion::Moment& m) {
    const float phase = Phase(m);
    FigurePose p = figure_stances::Ready();
    // Two bounces per pass, the weight moving from foot to foot.
    p.hipsShift.y -= 0.025f * (1 - std::cos(2 * phase)) / 2;
    p.hipsShift.x = 0.03f * std::sin(phase);
    p.hips.z = -2 * std::sin(phase);
    p.elbow[kRight].x -= 8 * std::sin(2 * phase);
    p.elbow[kLeft].x -= 8 * std::sin(2 * phase);
    return p;
}

FigurePose WalkForward(const FigureMotion::Moment& m) {
    return Walk(m, {0, 1});
}
FigurePose WalkBackward(const FigureMotion::Moment& m) {
    return Walk(m, {0, -1});
}
FigurePose WalkSideways(const FigureMotion::Moment& m) {
    return Walk(m, {1, 0});
}

FigurePose Win(const FigureMotion::Moment& m) {
    // Two hops per pass: in a 2 second clip, 0.3 s gives u = 0.3, the top of the first hop, and
    // 0.8 s gives u = 0.8, its deepest crouch with the knees at 40.
    const float u = std::fmod(2 * m.time / std::max(m.length, 1e-3f), 1.0f);
    FigurePose p = figure_stances::Stand();
    figure_stances::Arms(p, {-10, 0, 150 + 12 * std::sin(2 * Phase(m))}, {-12, 0, 0});
    figure_stances::BendLeg(p, FigureSide::Right, 10 + 30 * Landing(u) + 25 * Hop(u));
    figure_stances::BendLeg(p, FigureSide::Left, 10 + 30 * Landing(u) + 25 * Hop(u));
    p.head.x = -18;
    p.spine.x = -4;
    p = figure_stances::Grounded(p);
    // Added after Grounded, so the jump comes on top of the hips' height for the bent legs.
    p.hipsShift.y += 0.2f * Hop(u);
    return p;
}

FigurePose WinDance(const FigureMotion::Moment& m) {
    const float sway = std::sin(2 * Phase(m));
    const float pump = std::sin(4 * Phase(m));
    FigurePose p = figure_stances::Stand();
    p.hipsShift.x = 0.06f * sway;
    p.hips.z = 6 * sway;
    p.spine.z = -9 * sway;
    p.head.z = 8 * sway;
    // The legs take turns: at sway 1 the right bends 40 and the left stays at 18.
    figure_stances::BendLeg(p, FigureSide::Right, 18 + 22 * std::max(0.0f, sway));
    figure_stances::BendLeg(p, FigureSide::Left, 18 + 22 * std::max(0.0f, -sway));
    p.shoulder[kRight] = {-70 - 60 * pump, 0, 30};
    p.shoulder[kLeft] = {-70 + 60 * pump, 0, -30};
    p.elbow[kRight] = {-70, 0, 0};
    p.elbow[kLeft] = {-70, 0, 0};
    return figure_stances::Grounded(p);
}

}  // namespace kickrally::figure_cycles
