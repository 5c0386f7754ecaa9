/*
 * Joins a colour texture and a 24-bit depth buffer into one frame buffer, and frees the two GL
 * objects it generates itself.
 */
#include "platform/render/render_target.hpp"

#include <stdexcept>
#include <string>

namespace platform {

RenderTarget::RenderTarget(int width, int height) : color_(width, height, nullptr) {
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The check applies to the bound frame buffer, so it comes before the unbinding.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when the constructor throws, so both names are deleted here;
        // color_ is already complete and is destroyed automatically.
        glDeleteRenderbuffers(1, &depth_);
        glDeleteFramebuffers(1, &frameBuffer_);
        throw std::runtime_error("a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " render texture cannot be drawn into (frame buffer status " +
                                 std::to_string(status) + ")");
    }
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &frameBuffer_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    // The viewport is not part of the frame buffer's state, so it must be set again whenever
    // drawing moves to another target.
    glViewport(0, 0, color_.width(), color_.height());
}

}  // namespace platform
