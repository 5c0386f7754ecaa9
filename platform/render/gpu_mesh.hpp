#pragma once
// A mesh uploaded to the GPU: its vertex array, vertex and index buffers. Needs a current GL
// context for its whole life.

#include <epoxy/gl.h>

#include "platform/render/mesh_data.hpp"

namespace platform {

class GpuMesh {
  public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;

  private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace platform
