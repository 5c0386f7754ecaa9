/*
 * Bends chosen joint angles until a limb's end reaches a point, by damped least squares. Each
 * round measures how the end moves with each value, solves a small linear system for a step, and
 * accepts the step only at a scale that shortens the distance. The pose is edited in place through
 * the value pointers, which must therefore point into the pose being solved.
 */
#include "figure/figure_reach.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kickrally {

using platform::Vec3;

namespace {

constexpr int kIterations = 40;
constexpr float kCloseEnough = 1e-3f;
// Marquardt damping: steps scaled per value, so degrees and world units mix.
constexpr float kDamping = 0.05f;

using Column = std::array<float, FigureReach::kMaxValues>;
using Matrix = std::array<Column, FigureReach::kMaxValues>;

// Solves a * x = b for the first n unknowns, by elimination with partial pivoting.
Column SolveLinear(Matrix a, Column b, int n) {
    // Rows are swapped to bring up the largest pivot, which avoids dividing by zero: for rows (0,
    // 2 | 4) and (1, 1 | 5) the second moves up, and back substitution gives x1 = 2, then x0 = 3.
    // The arguments are copies, so they serve as scratch space.
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) {
                pivot = r;
            }
        }
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < n; ++r) {
            float f = a[r][c] / a[c][c];
            for (int k = c; k < n; ++k) {
                a[r][k] -= f * a[c][k];
            }
            b[r] -= f * b[c];
        }
    }
    Column x{};
    for (int r = n - 1; r >= 0; --r) {
        float sum = b[r];
        for (int k = r + 1; k < n; ++k) {
            sum -= a[r][k] * x[k];
        }
        x[r] = sum / a[r][r];
    }
    return x;
}

struct Problem {
    FigurePose& pose;
    FigureLimb limb;
    FigureSide side;
    Vec3 target;
    std::span<const ReachValue> values;

    float Error() const {
        return Vec3::Distance(FigureSkeleton::LimbEnd(pose, limb, side), target);
    }

    // How the limb's end moves per unit of each value.
    std::array<Vec3, FigureReach::kMaxValues> Jacobian(Vec3 end) const {
        std::array<Vec3, FigureReach::kMaxValues> j{};
        for (std::size_t k = 0; k < values.size(); ++k) {
            const ReachValue& v = values[k];
            float saved = *v.value;
            // A thousandth of the range: 0.145 degrees for limits -125 to 20. At the upper limit
            // the probe goes backwards to stay within range. The limits must differ, since h is a
            // divisor.
            float h = (v.max - v.min) * 1e-3f;
            h = saved + h > v.max ? -h : h;
            *v.value = saved + h;
            j[k] = (FigureSkeleton::LimbEnd(pose, limb, side) - end) / h;
            *v.value = saved;
        }
        return j;
    }

    Column Step() const {
        const int n = static_cast<int>(values.size());
        Vec3 end = FigureSkeleton::LimbEnd(pose, limb, side);
        Vec3 error = target - end;
        auto j = Jacobian(end);
        Matrix a{};
        Column b{};
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                a[r][c] = Vec3::Dot(j[r], j[c]);
            }
            // The small constant keeps the diagonal above zero for a value that does not move the
            // limb at all; its right side is 0 too, so its step is 0.
            a[r][r] = a[r][r] * (1 + kDamping) + 1e-9f;
            b[r] = Vec3::Dot(j[r], error);
        }
        return SolveLinear(a, b, n);
    }

    // Works from the saved start and not from the current values, so trying a smaller scale
    // replaces the last attempt instead of adding to it.
    void Apply(const Column& start, const Column& step, float scale) const {
        for (std::size_t k = 0; k < values.size(); ++k) {
            *values[k].value = std::clamp(start[k] + step[k] * scale, values[k].min, values[k].max);
        }
    }
};

}  // namespace

float FigureReach::Solve(FigurePose& pose, FigureLimb limb, FigureSide side, Vec3 target,
                         std::span<const ReachValue> values) {
    // The columns and matrices have a fixed size, so too many values are refused before the pose
    // is touched.
    if (values.size() > kMaxValues) {
        throw std::invalid_argument("FigureReach::Solve: at most 4 values can be changed");
    }
    Problem problem{pose, limb, side, target, values};
    float error = problem.Error();
    for (int i = 0; i < kIterations && error > kCloseEnough; ++i) {
        Column start{};
        for (std::size_t k = 0; k < values.size(); ++k) {
            start[k] = *values[k].value;
        }
        Column step = problem.Step();
        // Halve the step until it helps; stop when no step does.
        float scale = 1;
        // Tries six scales, from 1 down to 1/32. Only a strictly smaller error is accepted, so the
        // distance never grows from round to round.
        for (; scale > 1.0f / 64; scale /= 2) {
            problem.Apply(start, step, scale);
            if (float next = problem.Error(); next < error) {
                error = next;
                break;
            }
        }
        if (scale <= 1.0f / 64) {
            // Scale 0 puts the starting values back after the failed attempts.
            problem.Apply(start, step, 0);
            break;
        }
    }
    // A point out of reach is not an error: the pose keeps the closest attempt found and the
    // caller gets the distance left.
    return error < kCloseEnough ? 0 : error;
}

}  // namespace kickrally
