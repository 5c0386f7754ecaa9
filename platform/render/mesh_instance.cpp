/*
 * Lays out MeshInstance for the shader as vertex attributes that advance by instance.
 */
#include "platform/render/mesh_instance.hpp"

#include <cstddef>

namespace platform {
namespace {

// An attribute holds at most four floats, so the model matrix takes locations 2 to 5, one per
// column, and the normal matrix 6 to 8; these must match the vertex shaders' inputs.
constexpr GLuint kModelLocation = 2, kNormalLocation = 6, kColorLocation = 9, kLitLocation = 10;

void InstanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
    // Divisor 1 steps the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

}  // namespace

void MeshInstance::DescribeAttributes(std::size_t offset) {
    for (GLuint column = 0; column < 4; ++column) {
        InstanceAttribute(kModelLocation + column, 4,
                          offset + offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    }
    for (GLuint column = 0; column < 3; ++column) {
        InstanceAttribute(
            kNormalLocation + column, 3,
            offset + offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    }
    InstanceAttribute(kColorLocation, 4, offset + offsetof(MeshInstance, color));
    InstanceAttribute(kLitLocation, 1, offset + offsetof(MeshInstance, lit));
}

}  // namespace platform
