#include "platform/render/coverage_texture.hpp"

#include <algorithm>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace platform {
namespace {
// Coarser levels would blur neighbouring glyphs together.
constexpr int kMipLevels = 3;
}  // namespace

// The smaller levels are shrunk on the CPU: the driver's own mipmap generation cost a tenth of
// a second of start-up on software GL, the CPU takes a few milliseconds.
CoverageTexture::CoverageTexture(int width, int height, const unsigned char* pixels) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    std::vector<unsigned char> previous(pixels, pixels + static_cast<std::size_t>(width) * height);
    int level = 1;
    for (; level <= kMipLevels && width > 1 && height > 1; ++level) {
        int w = std::max(1, width / 2), h = std::max(1, height / 2);
        std::vector<unsigned char> next(static_cast<std::size_t>(w) * h);
        stbir_resize_uint8(previous.data(), width, height, 0, next.data(), w, h, 0, 1);
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, next.data());
        previous = std::move(next);
        width = w;
        height = h;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

CoverageTexture::~CoverageTexture() {
    glDeleteTextures(1, &texture_);
}

void CoverageTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace platform
