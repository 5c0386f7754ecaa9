/*
 * Collects vertices as floats in CPU memory and copies them whole into one GL buffer. The
 * constructor fixes the vertex layout; after it come Add calls, then either Draw, or Upload
 * followed by DrawRange. Drawing leaves the floats in place, so they are drawn again next time
 * unless Clear is called in between.
 */
#include "platform/render/stream_buffer.hpp"

#include <cassert>
#include <cstdint>

namespace platform {

StreamBuffer::StreamBuffer(std::initializer_list<int> attributeSizes) {
    for (int size : attributeSizes) {
        // The stride must be complete before the first attribute is described: sizes {3, 4} give 7
        // floats, or 28 bytes, with the second attribute at byte 12.
        stride_ += size;
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer ties each attribute to the buffer bound here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GLuint index = 0;
    std::uintptr_t offset = 0;
    for (int size : attributeSizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride_ * sizeof(float)),
                              reinterpret_cast<const void*>(offset));
        offset += size * sizeof(float);
        ++index;
    }
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::Add(std::initializer_list<float> values) {
    assert(static_cast<int>(values.size()) == stride_);
    floats_.insert(floats_.end(), values);
}

bool StreamBuffer::Draw() {
    if (floats_.empty()) {
        return false;
    }
    Upload();
    DrawRange(0, vertexCount());
    return true;
}

void StreamBuffer::Upload() {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each frame, so the driver need not wait for last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats_.size() * sizeof(float)),
                 floats_.data(), GL_STREAM_DRAW);
}

void StreamBuffer::DrawRange(int first, int count) const {
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, first, count);
}

}  // namespace platform
