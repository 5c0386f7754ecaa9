/*
 * Copies the back buffer into memory, compares or looks up its pixels, and saves them as a PNG.
 * ReadBackBuffer fills one tightly packed RGBA array, bottom row first, which the other methods
 * only read. WritePng turns the rows over, drops alpha, asks PictureFileProblem whether the name
 * may be used, and encodes through stb with Deflate as its compressor.
 */
#include "platform/render/frame_capture.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <zlib.h>

#include <cstdlib>

namespace {

// The picture's deflate is zlib's, at its fastest: stb's own took longer to pack a frame than
// the game took to start and draw it.
unsigned char* Deflate(unsigned char* data, int length, int* packedLength, int /*quality*/) {
    // The bound is the worst case for this length, so compress2 has room even for data that does
    // not shrink; it then overwrites `size` with the bytes really used.
    uLongf size = compressBound(static_cast<uLong>(length));
    // Must come from malloc: stb takes over the buffer and releases it with free by default.
    auto* packed = static_cast<unsigned char*>(std::malloc(size));
    if (!packed ||
        compress2(packed, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(packed);
        return nullptr;
    }
    *packedLength = static_cast<int>(size);
    return packed;
}

}  // namespace

// Has to be defined before the implementation is included, or stb compiles in its own compressor.
#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

FrameCapture FrameCapture::ReadBackBuffer(int width, int height) {
    FrameCapture capture;
    capture.width_ = std::max(width, 0);
    capture.height_ = std::max(height, 0);
    capture.rgba_.resize(static_cast<std::size_t>(capture.width_) * capture.height_ * 4);
    glReadBuffer(GL_BACK);
    // Rows arrive without padding, as the size of `rgba_` and the index sums in At assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, capture.width_, capture.height_, GL_RGBA, GL_UNSIGNED_BYTE,
                 capture.rgba_.data());
    return capture;
}

FrameCapture::Pixel FrameCapture::At(int x, int y) const {
    // Points outside the frame read the nearest edge pixel. The capture must hold at least one
    // pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a frame 10 wide, x = 3, y = 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool FrameCapture::Uniform() const {
    for (std::size_t i = 4; i < rgba_.size(); i += 4) {
        // Three bytes are compared, so differing alpha still counts as uniform; so does a frame of
        // no pixels or one.
        if (std::memcmp(&rgba_[i], &rgba_[0], 3) != 0) {
            return false;
        }
    }
    return true;
}

void FrameCapture::WritePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // PNG rows run downwards: with a height of 3, output row 0 takes captured row 2.
            Pixel p = At(x, height_ - 1 - y);
            std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width_ + x) * 3];
            out[0] = p.r, out[1] = p.g, out[2] = p.b;
        }
    }
    const std::string problem = PictureFileProblem(file);
    if (!problem.empty()) {
        throw std::runtime_error("screenshot " + file.string() + ": " + problem);
    }
    // Written beside the target and moved over it, so a failed write leaves any earlier
    // picture of that name whole. A link keeps pointing at the new picture.
    std::error_code error;
    // Renaming onto a link would replace the link itself, so the file it leads to becomes the
    // target.
    const std::filesystem::path target =
        std::filesystem::is_symlink(file) ? std::filesystem::canonical(file, error) : file;
    std::filesystem::path partial = target;
    partial += ".partial";
    // Each row is taken as the difference from the row above, which suits a frame's broad
    // areas, instead of trying all five filters on every row.
    stbi_write_force_png_filter = 2;
    // An empty frame never reaches stb and ends in the exception below.
    bool written =
        width_ > 0 && height_ > 0 &&
        stbi_write_png(partial.string().c_str(), width_, height_, 3, rgb.data(), width_ * 3) != 0;
    if (written) {
        std::filesystem::rename(partial, target, error);
    }
    if (!written || error) {
        // Reuses `error`, so a failed removal is ignored and the exception is thrown regardless.
        std::filesystem::remove(partial, error);
        throw std::runtime_error("screenshot " + file.string() +
                                 ": cannot be written (is the folder there and writable?)");
    }
}

namespace {
std::string KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        case std::filesystem::file_type::fifo:
            return "a fifo";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "something other than a regular file";
    }
}
}  // namespace

std::string PictureFileProblem(const std::filesystem::path& file) {
    using std::filesystem::file_type;
    std::error_code error;
    // Looks at the name itself without following a link, so a dangling link is not mistaken for a
    // free name.
    const std::filesystem::file_status own = std::filesystem::symlink_status(file, error);
    if (own.type() == file_type::not_found || own.type() == file_type::regular) {
        return {};
    }
    const char* advice = "; give a new file name or a regular file";
    if (own.type() != file_type::symlink) {
        return "is " + KindOf(own.type()) + advice;
    }
    const std::filesystem::file_status target = std::filesystem::status(file, error);
    if (target.type() == file_type::regular) {
        return {};
    }
    if (target.type() == file_type::not_found) {
        return std::string("is a link to nothing") + advice;
    }
    return "is a link to " + KindOf(target.type()) + advice;
}

}  // namespace platform
