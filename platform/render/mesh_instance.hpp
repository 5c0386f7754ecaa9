#pragma once
// What the mesh shader needs of one object drawn among others of the same shape: where it is,
// how its normals turn, its colour and whether it is lit. Uploaded as per-instance attributes.

#include <epoxy/gl.h>

#include <cstddef>

namespace platform {

struct MeshInstance {
    float model[16];  // column-major
    float normalMatrix[9];
    float color[4];
    float lit;  // 1 lit, 0 unlit

    // Points the bound vertex array's instance attributes (2 to 10) at the bound array buffer,
    // its instances starting `offset` bytes in.
    static void DescribeAttributes(std::size_t offset);
};

}  // namespace platform
