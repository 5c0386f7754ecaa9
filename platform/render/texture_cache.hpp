#pragma once
// The interface's pictures, each PNG loaded once on first use and kept by its sprite name. A
// picture that is missing or cannot be decoded is logged once, naming the file, and stays
// absent, so its image draws as plain colour. Needs a current GL context for its whole life.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/texture.hpp"

namespace platform {

class TextureCache {
  public:
    explicit TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Null when the picture cannot be used.
    const Texture* Get(const std::string& sprite);
    std::filesystem::path FileOf(const std::string& sprite) const;

  private:
    std::unique_ptr<Texture> Load(const std::filesystem::path& file) const;

    std::filesystem::path folder_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace platform
