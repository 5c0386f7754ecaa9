/*
 * The setters call GL only when the requested value differs from the last one sent; an empty
 * optional equals no value, so the first request after Forget goes out.
 */
#include "platform/render/draw_state_cache.hpp"

#include <epoxy/gl.h>

namespace platform {

void DrawStateCache::Forget() {
    blending_.reset();
    depthWrite_.reset();
    offsetLayer_.reset();
}

void DrawStateCache::SetBlending(bool on) {
    if (blending_ == on) {
        return;
    }
    blending_ = on;
    SendBlending(on);
}

void DrawStateCache::SendBlending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one: 0.5 drawn over 0 leaves 0.5, not 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void DrawStateCache::SetDepthWrite(bool on) {
    if (depthWrite_ == on) {
        return;
    }
    depthWrite_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void DrawStateCache::SetPolygonOffset(int layer) {
    if (offsetLayer_ == layer) {
        return;
    }
    // Unknown counts as possibly off: going from unknown or 0 to layer 3 enables the offset, going
    // from 2 to 3 sends only the new factors.
    bool mayBeOff = offsetLayer_.value_or(0) == 0;
    offsetLayer_ = layer;
    if (layer == 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    if (mayBeOff) {
        glEnable(GL_POLYGON_OFFSET_FILL);
    }
    glPolygonOffset(-1.0f * static_cast<float>(layer), -2.0f * static_cast<float>(layer));
}

}  // namespace platform
