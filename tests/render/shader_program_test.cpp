// A shader program compiles at its first use: nothing before, its name in the error of one that
// does not compile, and the same program on every use after. Skips without a display (run under
// xvfb-run).

#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/render/shader_program.hpp"
#include "platform/render/shader_sources.hpp"
#include "tests/render/render_fixture.hpp"

namespace render_test {
namespace {

using ShaderProgramTest = RenderFixture;

GLint CurrentProgram() {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    return current;
}

TEST_F(ShaderProgramTest, KeepsTheProgramItCompiledAtFirstUse) {
    ShaderProgram program("mesh", shader_sources::kMeshVertex, shader_sources::kMeshFragment);
    program.Use();
    const GLint first = CurrentProgram();
    EXPECT_NE(first, 0);
    EXPECT_EQ(glIsProgram(static_cast<GLuint>(first)), GL_TRUE);
    glUseProgram(0);
    program.Use();
    EXPECT_EQ(CurrentProgram(), first);
}

TEST_F(ShaderProgramTest, OneThatDoesNotCompileNamesItselfWhenFirstUsed) {
    // Made without a complaint: nothing is compiled yet.
    ShaderProgram broken("broken test", "#version 330 core\nvoid main() { nonsense; }\n",
                         shader_sources::kMeshFragment);
    try {
        broken.Use();
        FAIL() << "a program that does not compile was used";
    } catch (const std::runtime_error& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("broken test"), std::string::npos) << what;
        EXPECT_NE(what.find("vertex"), std::string::npos) << what;
    }
    // Setting a uniform compiles too, and fails the same way.
    EXPECT_THROW(broken.SetInt("uAtlas", 0), std::runtime_error);
}

}  // namespace
}  // namespace render_test
