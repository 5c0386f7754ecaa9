#pragma once
// A picture a camera draws into instead of the screen, shown on the interface by a raw image
// (the versus screen's opponent, the shop's dressed character). It only describes the picture;
// the renderer keeps the GPU side while the texture is alive.

namespace platform {

class RenderTexture {
  public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
};

}  // namespace platform
