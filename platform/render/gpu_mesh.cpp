/*
 * Uploads vertices and indices once and records the buffers and attribute layout in a vertex
 * array, so a plain draw only binds that array and issues the call. Instanced draws also describe
 * a slice of the instance buffer, which this class neither creates nor deletes.
 */
#include "platform/render/gpu_mesh.hpp"

#include <cstddef>

#include "platform/render/mesh_instance.hpp"

namespace platform {

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer)
    : indexCount_(static_cast<GLsizei>(data.indices.size())), instanceBuffer_(instanceBuffer) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // This binding is stored in the bound vertex array, so the array has to be bound first and
    // stay bound until the layout is complete.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::Draw() const {
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawInstanced(std::size_t first, int count) const {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The draw call has no first-instance argument, so the start is given as a byte offset:
    // instance 3 begins at 3 * sizeof(MeshInstance).
    MeshInstance::DescribeAttributes(first * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace platform
