#pragma once
// A frame read back from the GPU: for screenshots of the running game, and for checking what
// the renderer drew. Rows run from the bottom of the screen up, as screen points do.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class FrameCapture {
  public:
    struct Pixel {
        std::uint8_t r, g, b, a;
    };

    // Reads the frame being drawn (the back buffer), before it is shown. Needs a current GL
    // context.
    static FrameCapture ReadBackBuffer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel At(int x, int y) const;
    // True when every pixel has the same colour: nothing but the clear colour was drawn.
    bool Uniform() const;
    // Writes an RGB PNG, top row first, whole or not at all: beside the file, then moved over
    // it. Throws std::runtime_error naming the file when it cannot be written, or when the name
    // is taken by something other than a regular file (see PictureFileProblem).
    void WritePng(const std::filesystem::path& file) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

// Why a picture cannot be saved under `file`, or empty when it can: a new name, a regular file
// or a link to one. Anything else under that name (a folder, a device, a fifo, a socket, a link
// to one of those or to nothing) is refused: the picture would replace it, or never be done
// writing into it.
std::string PictureFileProblem(const std::filesystem::path& file);

}  // namespace platform
