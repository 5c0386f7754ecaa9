#pragma once
// The render targets of the scene's render textures, made on first use and let go once their
// render texture is gone. Needs a current GL context for its whole life.

#include <memory>
#include <vector>

#include "platform/render/render_target.hpp"
#include "platform/render_texture.hpp"

namespace platform {

class RenderTargetCache {
  public:
    // Null when the texture's size cannot be drawn into (logged once).
    const RenderTarget* For(const std::shared_ptr<RenderTexture>& texture);
    // The target already made for `texture`, or null; for the images that show it.
    const RenderTarget* Find(const RenderTexture* texture) const;
    // Frees the targets of render textures no longer alive.
    void Prune();

  private:
    struct Entry {
        std::weak_ptr<RenderTexture> owner;
        const RenderTexture* key;
        std::unique_ptr<RenderTarget> target;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
