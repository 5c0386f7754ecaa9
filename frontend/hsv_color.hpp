#pragma once
// A colour as hue, saturation and brightness, each in 0..1: the pressed look of a button caps
// saturation and brightness to darken its pictures and labels without shifting their hue.

#include "platform/math.hpp"

namespace kickrally {

struct HsvColor {
    float h = 0, s = 0, v = 0;

    static HsvColor FromRgb(platform::Rgba color);
    platform::Rgba ToRgb(float alpha) const;
};

}  // namespace kickrally
