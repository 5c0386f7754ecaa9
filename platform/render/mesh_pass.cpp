/*
 * Draws a list of mesh renderers from one camera as instanced batches, in three passes: floor,
 * solid, see-through. Draw sorts the renderers into those lists, Collect turns each list into
 * batches, Upload lays their instances end to end in one buffer, and Submit draws a range of
 * batches. The order is fixed: choosing a mesh's cut reads pixelsHigh_, and a batch's `first`
 * holds only after Upload. Batches outlive the frame for their storage, so just the first
 * batchCount_ of them are current.
 */
#include "platform/render/mesh_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/camera.hpp"
#include "platform/render/gpu_mesh.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_cache.hpp"
#include "platform/render/mesh_detail.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shader_sources.hpp"

namespace platform {
namespace {

MeshInstance InstanceOf(const MeshRenderer& renderer) {
    const SceneObject& o = renderer.gameObject();
    Quat rotation = o.rotation();
    Vec3 scale = o.lossyScale();
    MeshInstance instance;
    Mat4 model = Mat4::FromTrs(o.position(), rotation, scale);
    std::memcpy(instance.model, model.m, sizeof(instance.model));
    // Normals need a matrix of their own, since an uneven scale would tilt them off the surface:
    // where y is scaled by 0.5, this one stretches the normal's y by 2.
    Mat4::NormalMatrix(rotation, scale, instance.normalMatrix);
    Rgba c = renderer.material.color;
    instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b;
    instance.color[3] = c.a;
    instance.lit = renderer.material.lit ? 1.0f : 0.0f;
    return instance;
}

}  // namespace

MeshPass::MeshPass(bool fullDetail) : fullDetail_(fullDetail) {
    glGenBuffers(1, &instanceBuffer_);
    smoothShader_ = std::make_unique<ShaderProgram>("mesh", shader_sources::kMeshVertex,
                                                    shader_sources::kMeshFragment);
    facetedShader_ = std::make_unique<ShaderProgram>(
        "faceted mesh", shader_sources::kFacetedMeshVertex, shader_sources::kFacetedMeshFragment);
    // The buffer must have its name by now, because the cache passes it to the meshes it makes.
    meshes_ = std::make_unique<MeshCache>(instanceBuffer_);
}

MeshPass::~MeshPass() {
    // Released by hand, so that the meshes go before the buffer they read their instances from; as
    // a member the cache would outlive this body.
    meshes_.reset();
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::Draw(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
                    const Mat4& viewProjection, const MeshLighting& lighting, float pixelsHigh) {
    drawCalls_ = 0;
    pixelsHigh_ = pixelsHigh;
    triangles_ = 0;
    Sort(meshes, camera.gameObject().position());
    // Each program keeps its own uniforms, so both are filled here and Submit can switch between
    // them with Use alone.
    for (ShaderProgram* shader : {facetedShader_.get(), smoothShader_.get()}) {
        shader->Use();
        shader->SetMat4("uViewProjection", viewProjection.m);
        shader->SetVec3("uLightDirection", lighting.direction);
        shader->SetVec3("uLightColor", lighting.color);
        shader->SetVec3("uAmbient", lighting.ambient);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors the world's handedness, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    batchCount_ = 0;
    Collect(floor_, camera, false);
    // The running count marks where each pass ends. With 2 floor, 5 solid and 1 see-through
    // batches the marks are 2, 7 and 8, and Submit gets 0 to 2, 2 to 7 and 7 to 8.
    const std::size_t floorBatches = batchCount_;
    Collect(solid_, camera, true);
    const std::size_t solidBatches = batchCount_;
    Collect(seeThrough_, camera, false);
    Upload();
    // Other drawing may have changed the GL state since the last Draw, so nothing remembered from
    // then is relied on.
    state_.Forget();
    state_.SetBlending(false);
    // The floor is laid lowest first, each surface over the one below: a depth test would only
    // cost its reads and writes at nearly every pixel of the screen.
    if (floorBatches > 0) {
        glDisable(GL_DEPTH_TEST);
        state_.SetDepthWrite(false);
        Submit(0, floorBatches);
        glEnable(GL_DEPTH_TEST);
    }
    state_.SetDepthWrite(true);
    Submit(floorBatches, solidBatches);
    state_.SetBlending(true);
    // See-through surfaces are still tested against the solid ones but leave no depth, so they
    // cannot hide one another.
    state_.SetDepthWrite(false);
    Submit(solidBatches, batchCount_);
    // Depth writes go back on because clearing the depth buffer obeys the same mask.
    state_.SetDepthWrite(true);
    state_.SetPolygonOffset(0);
}

void MeshPass::Sort(const std::vector<const MeshRenderer*>& meshes, Vec3 eye) {
    floor_.clear();
    solid_.clear();
    seeThrough_.clear();
    // Transparency is checked first, so a see-through floor mesh is sorted by distance with the
    // others and not laid with the floor.
    for (const MeshRenderer* mesh : meshes) {
        (mesh->material.transparent() ? seeThrough_
         : mesh->floor                ? floor_
                                      : solid_)
            .push_back(mesh);
    }
    std::stable_sort(floor_.begin(), floor_.end(), [](auto* a, auto* b) {
        // At exactly equal heights the higher layer is laid later and ends up on top.
        const float ya = a->gameObject().position().y, yb = b->gameObject().position().y;
        return ya != yb ? ya < yb : a->renderLayer < b->renderLayer;
    });
    // Higher layers first: the offset already makes them win, and drawn first they hide the
    // surface beneath from the rasteriser, which then shades each of those pixels once.
    std::stable_sort(solid_.begin(), solid_.end(),
                     [](auto* a, auto* b) { return a->renderLayer > b->renderLayer; });
    // Squared distance gives the same order without a root. It is measured to the object's
    // position, not to its nearest surface.
    auto distance = [&](const MeshRenderer* m) {
        return (m->gameObject().position() - eye).SqrMagnitude();
    };
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [&](auto* a, auto* b) { return distance(a) > distance(b); });
}

void MeshPass::Collect(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
                       bool joinAny) {
    // Keeps this pass from joining a batch of the one before, which is drawn under different GL
    // state.
    passStart_ = batchCount_;
    for (const MeshRenderer* renderer : meshes) {
        BatchFor(*renderer, camera, joinAny).instances.push_back(InstanceOf(*renderer));
    }
}

MeshPass::Batch& MeshPass::BatchFor(const MeshRenderer& renderer, const Camera& camera,
                                    bool joinAny) {
    const GpuMesh& mesh = MeshFor(renderer, camera);
    int renderLayer = renderer.renderLayer;
    // Searches from the newest batch back. The test comes before the decrement takes effect in the
    // body, so the unsigned index stops at passStart_ without wrapping.
    for (std::size_t i = batchCount_; i-- > passStart_;) {
        Batch& batch = batches_[i];
        // Solid meshes arrive sorted by layer, so once the layer differs no earlier batch can
        // match.
        if (batch.renderLayer != renderLayer) {
            break;
        }
        if (batch.mesh == &mesh) {
            return batch;
        }
        // Joining further back would draw the mesh ahead of those in between. Shapes A, B, A in
        // one layer make three batches here, but two when joinAny is set.
        if (!joinAny) {
            break;
        }
    }
    if (batchCount_ == batches_.size()) {
        batches_.emplace_back();
    }
    Batch& batch = batches_[batchCount_++];
    batch.mesh = &mesh;
    batch.smooth = MeshBuilder::Round(renderer.mesh.shape);
    batch.renderLayer = renderLayer;
    // A reused batch still holds an earlier frame's instances; clearing drops them and keeps the
    // allocation.
    batch.instances.clear();
    return batch;
}

const GpuMesh& MeshPass::MeshFor(const MeshRenderer& renderer, const Camera& camera) const {
    // Flat shapes always ask for this level, so the cache holds one mesh for each of them.
    int detail = MeshDetail::kFull;
    if (!fullDetail_ && MeshBuilder::Round(renderer.mesh.shape)) {
        const SceneObject& o = renderer.gameObject();
        Vec3 scale = o.lossyScale();
        float radius =
            0.5f * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        float distance = (o.position() - camera.gameObject().position()).Magnitude();
        // A scale of (1, 2, 0.5) gives radius 1. At distance 101, with a 90 degree view 1080
        // pixels high, that is 10.8 pixels across; eight segments stray about 0.41 pixels from the
        // circle, under the half pixel allowed, so the coarsest cut is chosen.
        detail = MeshDetail::ForScreenDiameter(
            MeshDetail::ScreenDiameter(radius, distance, camera.fieldOfView, pixelsHigh_));
    }
    // The same shape and cut yield the same object, which lets BatchFor compare meshes by address.
    return meshes_->Get(renderer.mesh, detail);
}

void MeshPass::Upload() {
    frameInstances_.clear();
    for (std::size_t i = 0; i < batchCount_; ++i) {
        Batch& batch = batches_[i];
        // Taken before the batch is appended, so batches of 3, 1 and 4 instances start at 0, 3 and
        // 4.
        batch.first = frameInstances_.size();
        frameInstances_.insert(frameInstances_.end(), batch.instances.begin(),
                               batch.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(MeshInstance)),
                 frameInstances_.data(), GL_STREAM_DRAW);
}

void MeshPass::Submit(std::size_t from, std::size_t to) {
    // Starts empty on each call, so the first batch of a range always sets its program.
    const ShaderProgram* inUse = nullptr;
    for (std::size_t i = from; i < to; ++i) {
        const Batch& batch = batches_[i];
        const ShaderProgram* shader = batch.smooth ? smoothShader_.get() : facetedShader_.get();
        if (shader != inUse) {
            shader->Use();
            inUse = shader;
        }
        // Layers below zero get no offset, the same as layer 0.
        state_.SetPolygonOffset(std::max(batch.renderLayer, 0));
        int count = static_cast<int>(batch.instances.size());
        batch.mesh->DrawInstanced(batch.first, count);
        ++drawCalls_;
        // Widened before multiplying, so a large count of detailed meshes does not overflow an
        // int.
        triangles_ += static_cast<long long>(batch.mesh->triangleCount()) * count;
    }
}

}  // namespace platform
