// The switches and uniforms the mesh pass skips when they have not changed: a change is always
// sent, a repeat after a change too, and after Forget() whatever other code left is overridden.
// Skips without a display (run under xvfb-run).

#include <epoxy/gl.h>

#include "platform/render/draw_state_cache.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shader_sources.hpp"
#include "tests/render/render_fixture.hpp"

namespace render_test {
namespace {

using DrawState = RenderFixture;

// Compares what DrawStateCache and ShaderProgram were told with what the GL driver reports. The
// tests read the state back through GL queries rather than from the cache, so a call skipped by
// mistake shows up as a mismatch. Each cache calls Forget() before its first switch, since the
// context may hold state from elsewhere.
GLboolean DepthWrite() {
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask;
}

float OffsetUnits() {
    float units = 0;
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    return units;
}

TEST_F(DrawState, EverySwitchThatChangesReachesTheDriver) {
    DrawStateCache cache;
    cache.Forget();
    // The order holds both changes and both repeats, so skipping is tried in either direction.
    for (bool on : {true, false, false, true, true, false}) {
        cache.SetBlending(on);
        EXPECT_EQ(glIsEnabled(GL_BLEND), on ? GL_TRUE : GL_FALSE);
        cache.SetDepthWrite(on);
        EXPECT_EQ(DepthWrite(), on ? GL_TRUE : GL_FALSE);
    }
    // Goes through a repeat, a step between two enabled layers, and off and on again. Layer 2
    // expects -4 units and layer 1 expects -2; with layer 0 the offset is disabled, so its units
    // do not matter.
    for (int layer : {0, 2, 2, 1, 0, 3}) {
        cache.SetPolygonOffset(layer);
        EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL), layer > 0 ? GL_TRUE : GL_FALSE) << layer;
        if (layer > 0) {
            EXPECT_FLOAT_EQ(OffsetUnits(), -2.0f * layer);
        }
    }
}

TEST_F(DrawState, ForgetOverridesWhatOthersLeft) {
    DrawStateCache cache;
    cache.Forget();
    cache.SetBlending(true);
    cache.SetPolygonOffset(2);
    // Changed behind the cache's back: without the Forget() below, repeating the same values could
    // be taken for no change and skipped.
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    cache.Forget();
    cache.SetBlending(true);
    cache.SetPolygonOffset(2);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

TEST_F(DrawState, UniformsHoldTheLastValueSetEvenWhenItRepeats) {
    ShaderProgram program("test", shader_sources::kMeshVertex, shader_sources::kMeshFragment);
    program.Use();
    GLint current = 0;
    // The program's id is taken from the driver, so Use() has to come first.
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    GLint location = glGetUniformLocation(static_cast<GLuint>(current), "uAmbient");
    // A location of -1 means the linked program has no such active uniform, and the queries below
    // would be meaningless.
    ASSERT_GE(location, 0);
    for (Vec3 v : {Vec3{0.1f, 0.2f, 0.3f}, Vec3{0.1f, 0.2f, 0.3f}, Vec3{0.5f, 0.2f, 0.3f},
                   Vec3{0.1f, 0.2f, 0.3f}}) {
        program.SetVec3("uAmbient", v);
        float held[3] = {};
        glGetUniformfv(static_cast<GLuint>(current), location, held);
        EXPECT_FLOAT_EQ(held[0], v.x);
        EXPECT_FLOAT_EQ(held[1], v.y);
        EXPECT_FLOAT_EQ(held[2], v.z);
    }
}

}  // namespace
}  // namespace render_test
