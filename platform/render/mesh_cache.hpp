#pragma once
// The uploaded meshes, one per distinct built-in shape and parameters, made on first use and
// shared by every renderer showing that shape.

#include <map>
#include <memory>

#include "platform/render/gpu_mesh.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace platform {

class MeshCache {
  public:
    const GpuMesh& Get(const ProceduralMesh& mesh);
    std::size_t size() const { return meshes_.size(); }

  private:
    std::map<ProceduralMesh, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace platform
