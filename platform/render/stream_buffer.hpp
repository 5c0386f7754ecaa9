#pragma once
// Triangles rebuilt every frame (shadows, trails, particles, lines, the interface), gathered on
// the CPU and drawn with one call. Vertices are runs of floats, laid out as the attribute sizes
// given at construction. Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <initializer_list>
#include <vector>

namespace platform {

class StreamBuffer {
  public:
    explicit StreamBuffer(std::initializer_list<int> attributeSizes);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Appends one vertex; `values` holds exactly one vertex's floats.
    void Add(std::initializer_list<float> values);
    bool empty() const { return floats_.empty(); }
    int vertexCount() const { return static_cast<int>(floats_.size()) / stride_; }
    // Uploads and draws the gathered triangles; false (no draw) when there are none.
    bool Draw();
    // Uploads the gathered triangles for drawing them in parts with DrawRange.
    void Upload();
    void DrawRange(int first, int count) const;
    void Clear() { floats_.clear(); }

  private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    int stride_ = 0;
    std::vector<float> floats_;
};

}  // namespace platform
