#pragma once
// A mesh uploaded to the GPU: its vertex array, vertex and index buffers, and optionally the
// buffer its instances are read from. Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/mesh_data.hpp"

namespace platform {

class GpuMesh {
  public:
    // With an `instanceBuffer`, its attributes are laid out as MeshInstance.
    explicit GpuMesh(const MeshData& data, GLuint instanceBuffer = 0);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    // Draws `count` instances of the instance buffer from instance `first` on.
    void DrawInstanced(std::size_t first, int count) const;
    int triangleCount() const { return indexCount_ / 3; }

  private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    GLuint instanceBuffer_ = 0;
};

}  // namespace platform
