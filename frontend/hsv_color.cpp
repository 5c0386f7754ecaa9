/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors, so that a caller can
 * change saturation or brightness and convert back.
 */
#include "frontend/hsv_color.hpp"

#include <algorithm>
#include <cmath>

namespace kickrally {

HsvColor HsvColor::FromRgb(platform::Rgba color) {
    float max = std::max({color.r, color.g, color.b});
    float min = std::min({color.r, color.g, color.b});
    float chroma = max - min;
    // Black has a maximum of 0 and gets saturation 0, avoiding a division by zero.
    HsvColor hsv{0, max > 0 ? chroma / max : 0, max};
    // Greys have no hue; it stays 0.
    if (chroma <= 0) {
        return hsv;
    }
    float sector;
    if (max == color.r) {
        sector = (color.g - color.b) / chroma;
    } else if (max == color.g) {
        sector = (color.b - color.r) / chroma + 2;
    } else {
        sector = (color.r - color.g) / chroma + 4;
    }
    // Taking off the floor wraps negative hues: (1, 0, 0.5) gives sector -0.5 and hue about 0.917.
    hsv.h = sector / 6 - std::floor(sector / 6);
    return hsv;
}

platform::Rgba HsvColor::ToRgb(float alpha) const {
    float sector = (h - std::floor(h)) * 6;
    // The remainder sends a sector that rounds up to 6 back to 0.
    int index = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (index) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

}  // namespace kickrally
