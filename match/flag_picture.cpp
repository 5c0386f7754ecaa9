#include "match/flag_picture.hpp"

#include <functional>

#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

namespace {
// The border around the stripes, in canvas units.
constexpr float kBorder = 4;

// A bright and a dark colour from a few bits of the name, so that a made-up flag has contrast.
Rgba Channel(std::size_t bits, bool bright) {
    auto level = [&](int shift) {
        float step = static_cast<float>((bits >> shift) % 4) / 3.0f;
        return bright ? 0.55f + 0.45f * step : 0.05f + 0.35f * step;
    };
    return {level(0), level(2), level(4), 1};
}
}  // namespace

FlagPicture::Design FlagPicture::DesignOf(const std::string& sprite) const {
    auto found = designs.find(sprite);
    if (found != designs.end()) {
        return found->second;
    }
    std::size_t h = std::hash<std::string>{}(sprite);
    return {{Channel(h, true), Channel(h >> 6, false), Channel(h >> 12, true)}, (h >> 18) % 2 == 1};
}

void FlagPicture::Start() {
    LateUpdate();
}

void FlagPicture::LateUpdate() {
    if (!flag || flag->sprite == painted_) {
        return;
    }
    painted_ = flag->sprite;
    Paint(DesignOf(*painted_));
}

void FlagPicture::Paint(const Design& design) {
    const Vec2 inner = flag->size - Vec2{2 * kBorder, 2 * kBorder};
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        platform::Image* stripe = stripes[i];
        if (!stripe) {
            continue;
        }
        // Stripe 0 is the top one, or the left one of a vertical design.
        const float offset = (static_cast<float>(i) - 1) / 3.0f;
        if (design.vertical) {
            stripe->size = {inner.x / 3, inner.y};
            stripe->gameObject().SetLocalPosition({offset * inner.x, 0, 0});
        } else {
            stripe->size = {inner.x, inner.y / 3};
            stripe->gameObject().SetLocalPosition({0, -offset * inner.y, 0});
        }
        stripe->color = design.stripes[i];
    }
}

}  // namespace kickrally
