#include "platform/render/texture_cache.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/log.hpp"

namespace platform {

const Texture* TextureCache::Get(const std::string& sprite) {
    auto it = textures_.find(sprite);
    if (it == textures_.end()) {
        it = textures_.emplace(sprite, Load(FileOf(sprite))).first;
    }
    return it->second.get();
}

std::filesystem::path TextureCache::FileOf(const std::string& sprite) const {
    return folder_ / (sprite + ".png");
}

std::unique_ptr<Texture> TextureCache::Load(const std::filesystem::path& file) const {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("picture " + file.string() + " cannot be loaded (" + stbi_failure_reason() +
                     "); its image is drawn in plain colour");
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(width, height, pixels);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace platform
