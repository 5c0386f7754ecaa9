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
    Mat4::NormalMatrix(rotation, scale, instance.normalMatrix);
    Rgba c = renderer.material.color;
    instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b;
    instance.color[3] = c.a;
    instance.lit = renderer.material.lit ? 1.0f : 0.0f;
    return instance;
}

}  // namespace

MeshPass::MeshPass() {
    glGenBuffers(1, &instanceBuffer_);
    shader_ = std::make_unique<ShaderProgram>("mesh", shader_sources::kMeshVertex,
                                              shader_sources::kMeshFragment);
    meshes_ = std::make_unique<MeshCache>(instanceBuffer_);
}

MeshPass::~MeshPass() {
    meshes_.reset();
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::Draw(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
                    const Mat4& viewProjection, const MeshLighting& lighting) {
    drawCalls_ = 0;
    triangles_ = 0;
    Sort(meshes, camera.gameObject().position());
    shader_->Use();
    shader_->SetMat4("uViewProjection", viewProjection.m);
    shader_->SetVec3("uLightDirection", lighting.direction);
    shader_->SetVec3("uLightColor", lighting.color);
    shader_->SetVec3("uAmbient", lighting.ambient);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors the world's handedness, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    state_.Forget();
    state_.SetBlending(false);
    state_.SetDepthWrite(true);
    Collect(solid_, camera, true);
    Submit();
    state_.SetBlending(true);
    state_.SetDepthWrite(false);
    Collect(seeThrough_, camera, false);
    Submit();
    state_.SetDepthWrite(true);
    state_.SetPolygonOffset(0);
}

void MeshPass::Sort(const std::vector<const MeshRenderer*>& meshes, Vec3 eye) {
    solid_.clear();
    seeThrough_.clear();
    for (const MeshRenderer* mesh : meshes) {
        (mesh->material.transparent() ? seeThrough_ : solid_).push_back(mesh);
    }
    std::stable_sort(solid_.begin(), solid_.end(),
                     [](auto* a, auto* b) { return a->renderLayer < b->renderLayer; });
    auto distance = [&](const MeshRenderer* m) {
        return (m->gameObject().position() - eye).SqrMagnitude();
    };
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [&](auto* a, auto* b) { return distance(a) > distance(b); });
}

void MeshPass::Collect(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
                       bool joinAny) {
    batchCount_ = 0;
    for (const MeshRenderer* renderer : meshes) {
        BatchFor(MeshFor(*renderer, camera), renderer->renderLayer, joinAny)
            .instances.push_back(InstanceOf(*renderer));
    }
}

MeshPass::Batch& MeshPass::BatchFor(const GpuMesh& mesh, int renderLayer, bool joinAny) {
    for (std::size_t i = batchCount_; i-- > 0;) {
        Batch& batch = batches_[i];
        if (batch.renderLayer != renderLayer) {
            break;
        }
        if (batch.mesh == &mesh) {
            return batch;
        }
        if (!joinAny) {
            break;
        }
    }
    if (batchCount_ == batches_.size()) {
        batches_.emplace_back();
    }
    Batch& batch = batches_[batchCount_++];
    batch.mesh = &mesh;
    batch.renderLayer = renderLayer;
    batch.instances.clear();
    return batch;
}

const GpuMesh& MeshPass::MeshFor(const MeshRenderer& renderer, const Camera& camera) const {
    int detail = MeshDetail::kFull;
    if (MeshBuilder::Round(renderer.mesh.shape)) {
        const SceneObject& o = renderer.gameObject();
        Vec3 scale = o.lossyScale();
        float radius =
            0.5f * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        float distance = (o.position() - camera.gameObject().position()).Magnitude();
        detail = MeshDetail::ForScreenDiameter(MeshDetail::ScreenDiameter(
            radius, distance, camera.fieldOfView, camera.screenSize().y));
    }
    return meshes_->Get(renderer.mesh, detail);
}

void MeshPass::Submit() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (std::size_t i = 0; i < batchCount_; ++i) {
        const Batch& batch = batches_[i];
        state_.SetPolygonOffset(std::max(batch.renderLayer, 0));
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        int count = static_cast<int>(batch.instances.size());
        batch.mesh->DrawInstanced(count);
        ++drawCalls_;
        triangles_ += static_cast<long long>(batch.mesh->triangleCount()) * count;
    }
}

}  // namespace platform
