/*
 * Turns a sprite name into a texture by decoding a PNG from the folder. Get looks in the map first
 * and calls Load on a miss, storing a null result just like a picture, so a failed file is not
 * read again. The map owns the textures, and callers borrow them.
 */
#include "platform/render/texture_cache.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <string>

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
    // The final 4 asks for RGBA whatever the file holds, to match the four bytes per texel that
    // Texture reads.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("picture " + file.string() + " cannot be loaded (" + stbi_failure_reason() +
                     "); its image is drawn in plain colour");
        return nullptr;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > largest || height > largest) {
        stbi_image_free(pixels);
        Log::Warning("picture " + file.string() + " is " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels, more than the largest texture (" +
                     std::to_string(largest) + "); its image is drawn in plain colour");
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(width, height, pixels);
    // The constructor has already handed the pixels to GL, which keeps its own copy.
    stbi_image_free(pixels);
    return texture;
}

}  // namespace platform
