#pragma once
// A colour picture on the GPU (a PNG of the interface, or a camera's target), drawn with linear
// filtering at about its own size. Needs a current GL context for its whole life.

#include <epoxy/gl.h>

namespace platform {

class Texture {
  public:
    // `rgba` holds width * height * 4 bytes, top row first; null leaves the texels undefined.
    Texture(int width, int height, const unsigned char* rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    GLuint id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    GLuint texture_ = 0;
    int width_;
    int height_;
};

}  // namespace platform
