/*
 * Keeps a flat list pairing render textures with their targets, in which a weak reference tells
 * whether the texture is still alive.
 */
#include "platform/render/render_target_cache.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/log.hpp"

namespace platform {

const RenderTarget* RenderTargetCache::For(const std::shared_ptr<RenderTexture>& texture) {
    for (const Entry& e : entries_) {
        // A new render texture may get the address of a freed one, so a matching key counts only
        // while its owner lives.
        if (e.key == texture.get() && !e.owner.expired()) {
            return e.target.get();
        }
    }
    std::unique_ptr<RenderTarget> target;
    if (texture->width() > 0 && texture->height() > 0) {
        try {
            target = std::make_unique<RenderTarget>(texture->width(), texture->height());
        } catch (const std::runtime_error& error) {
            Log::Error(error.what());
        }
    } else {
        Log::Error("a render texture of " + std::to_string(texture->width()) + " x " +
                   std::to_string(texture->height()) + " pixels cannot be drawn into");
    }
    // A failed target is stored as null, which stops later calls from trying again.
    entries_.push_back({texture, texture.get(), std::move(target)});
    // The target is on the heap, so this pointer survives growth of the list, until Prune drops
    // the entry.
    return entries_.back().target.get();
}

const RenderTarget* RenderTargetCache::Find(const RenderTexture* texture) const {
    for (const Entry& e : entries_) {
        if (e.key == texture && !e.owner.expired()) {
            return e.target.get();
        }
    }
    return nullptr;
}

void RenderTargetCache::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.owner.expired(); });
}

}  // namespace platform
