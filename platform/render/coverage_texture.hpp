#pragma once
// A one-channel texture of coverage values with mipmaps: the font atlas on the GPU, smooth
// whether the interface is drawn small in a window or large in full screen. Needs a current GL
// context for its whole life.

#include <epoxy/gl.h>

namespace platform {

class CoverageTexture {
  public:
    // `pixels` holds width * height bytes, rows in order from v = 0.
    CoverageTexture(int width, int height, const unsigned char* pixels);
    ~CoverageTexture();
    CoverageTexture(const CoverageTexture&) = delete;
    CoverageTexture& operator=(const CoverageTexture&) = delete;

    void Bind(int unit) const;
    GLuint id() const { return texture_; }

  private:
    GLuint texture_ = 0;
};

}  // namespace platform
