#pragma once
// The GL switches the mesh pass flips between draws (blending, depth writes, polygon offset),
// remembered so that a draw sends only those that differ from the one before. Forget() makes
// every switch unknown again; call it whenever other code may have touched them.

#include <optional>

namespace platform {

class DrawStateCache {
  public:
    void Forget();
    // Straight alpha blending, or none.
    void SetBlending(bool on);
    // The same, sent whatever the switch was; for the passes that keep no cache.
    static void SendBlending(bool on);
    void SetDepthWrite(bool on);
    // Pulls the surface towards the camera by `layer` steps; 0 draws it where it is.
    void SetPolygonOffset(int layer);

  private:
    std::optional<bool> blending_;
    std::optional<bool> depthWrite_;
    std::optional<int> offsetLayer_;
};

}  // namespace platform
