/*
 * Looks meshes up by shape and detail, building the missing ones.
 */
#include "platform/render/mesh_cache.hpp"

#include "platform/render/mesh_builder.hpp"

namespace platform {

const GpuMesh& MeshCache::Get(const ProceduralMesh& mesh, int detail) {
    // Without this, flat shapes would get an identical mesh for each level.
    if (!MeshBuilder::Round(mesh.shape)) {
        detail = MeshDetail::kFull;
    }
    auto& slot = meshes_[{mesh, detail}];
    if (!slot) {
        slot = std::make_unique<GpuMesh>(MeshBuilder::Build(mesh, detail), instanceBuffer_);
    }
    return *slot;
}

}  // namespace platform
