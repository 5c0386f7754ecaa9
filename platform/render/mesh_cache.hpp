#pragma once
// The uploaded meshes, one per distinct built-in shape, parameters and detail level, made on
// first use and shared by every renderer showing that shape.

#include <map>
#include <memory>
#include <utility>

#include "platform/render/gpu_mesh.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace platform {

class MeshCache {
  public:
    // Meshes made with an `instanceBuffer` read their instances from it.
    explicit MeshCache(GLuint instanceBuffer = 0) : instanceBuffer_(instanceBuffer) {}
    // `detail` only matters for the round shapes; the others have a single cut.
    const GpuMesh& Get(const ProceduralMesh& mesh, int detail);
    std::size_t size() const { return meshes_.size(); }

  private:
    GLuint instanceBuffer_;
    std::map<std::pair<ProceduralMesh, int>, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace platform
