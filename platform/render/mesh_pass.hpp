#pragma once
// Draws the scene's meshes from one camera: the solid ones by render layer (the highest first),
// then the see-through ones from far to near. Round shapes are cut as finely as their size on
// screen needs, and the objects of one shape (and cut) in the same layer go to the GPU as instances
// of a single draw, in the order they came; a see-through object joins the draw before it only when
// it directly follows one of its shape, so far-to-near holds.
//
// Round shapes are lit at each pixel; flat-faced ones once per triangle, which looks the same and
// spares the rasteriser the work on the large surfaces (the ground, the court).
//
// Needs a current GL context for its whole life, as the renderer does.

#include <memory>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/draw_state_cache.hpp"
#include "platform/render/mat4.hpp"
#include "platform/render/mesh_instance.hpp"

namespace platform {

class Camera;
class GpuMesh;
class MeshCache;
class MeshRenderer;
class ShaderProgram;

// The light the meshes are shaded by.
struct MeshLighting {
    Vec3 direction;  // where the light travels, unit length
    Vec3 color;      // times its intensity
    Vec3 ambient;
};

class MeshPass {
  public:
    // With `fullDetail`, round shapes keep their finest cut at any size.
    explicit MeshPass(bool fullDetail = false);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // `pixelsHigh`: how many pixels the camera's picture is high where it shows, which sets how
    // finely round shapes are cut.
    void Draw(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
              const Mat4& viewProjection, const MeshLighting& lighting, float pixelsHigh);
    // GL draw calls and triangles of the last Draw.
    int drawCalls() const { return drawCalls_; }
    long long triangles() const { return triangles_; }

  private:
    // Instances of one mesh drawn in one call.
    struct Batch {
        const GpuMesh* mesh;
        bool smooth;  // lit at each pixel, not once per flat triangle
        int renderLayer;
        std::vector<MeshInstance> instances;
        std::size_t first;  // in the frame's instance buffer
    };

    void Sort(const std::vector<const MeshRenderer*>& meshes, Vec3 eye);
    // Batches the meshes in order; `joinAny` lets a mesh join any earlier batch of its layer,
    // else only the last one.
    void Collect(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
                 bool joinAny);
    // One upload of every batch's instances for the frame, so that no draw waits on another.
    void Upload();
    Batch& BatchFor(const MeshRenderer& renderer, const Camera& camera, bool joinAny);
    const GpuMesh& MeshFor(const MeshRenderer& renderer, const Camera& camera) const;
    float pixelsHigh_ = 1;
    void Submit(std::size_t from, std::size_t to);

    bool fullDetail_;
    GLuint instanceBuffer_ = 0;
    std::unique_ptr<ShaderProgram> smoothShader_;
    std::unique_ptr<ShaderProgram> facetedShader_;
    std::unique_ptr<MeshCache> meshes_;
    DrawStateCache state_;
    std::vector<const MeshRenderer*> floor_, solid_, seeThrough_;
    // Batches of earlier frames are kept, to reuse their instance storage.
    std::vector<Batch> batches_;
    std::size_t batchCount_ = 0;
    // Where the batches of the pass being collected begin; none joins one before.
    std::size_t passStart_ = 0;
    std::vector<MeshInstance> frameInstances_;
    int drawCalls_ = 0;
    long long triangles_ = 0;
};

}  // namespace platform
