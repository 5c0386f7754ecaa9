#pragma once
// The GPU side of a render texture: a colour texture and a depth buffer a camera draws into.
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include "platform/render/texture.hpp"

namespace platform {

class RenderTarget {
  public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Directs drawing into the target, over its whole area.
    void Bind() const;
    const Texture& texture() const { return color_; }

  private:
    Texture color_;
    GLuint frameBuffer_ = 0;
    GLuint depth_ = 0;
};

}  // namespace platform
