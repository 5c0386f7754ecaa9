#include "platform/render/mesh_cache.hpp"

#include "platform/render/mesh_builder.hpp"

namespace platform {

const GpuMesh& MeshCache::Get(const ProceduralMesh& mesh) {
    auto& slot = meshes_[mesh];
    if (!slot) {
        slot = std::make_unique<GpuMesh>(MeshBuilder::Build(mesh));
    }
    return *slot;
}

}  // namespace platform
