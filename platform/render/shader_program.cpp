/*
 * Builds a GL program from its two sources when it is first needed, and sends uniform values only
 * when they change. Use, or the first lookup of a uniform, leads to Prepare, which compiles and
 * links. Each setter finds the location, asks Changed whether the bytes are new, and only then
 * calls GL. Setters do not bind the program: call Use first, since glUniform writes to the current
 * program while Changed notes the value as held by this one.
 */
#include "platform/render/shader_program.hpp"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {
namespace {

// GL's length counts the closing zero and is 0 when there is no log; the string then still has one
// byte, and GL is told it may write none.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

#ifdef __EMSCRIPTEN__
// The shaders are written for OpenGL 3.3 core; WebGL 2 takes the same code under the version
// line of OpenGL ES 3.0, which also asks each stage for its precision.
std::string ForThisGl(const char* source) {
    constexpr std::string_view desktop = "#version 330 core\n";
    std::string_view text = source;
    if (text.substr(0, desktop.size()) != desktop) {
        return std::string(text);
    }
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2D;\n" +
           std::string(text.substr(desktop.size()));
}
#else
const char* ForThisGl(const char* source) {
    return source;
}
#endif

GLuint Compile(const std::string& name, GLenum stage, const char* rawSource) {
    const auto text = ForThisGl(rawSource);
    // text is a string in one build and a pointer in the other; &text[0] reaches the characters of
    // both. GL copies them in glShaderSource, so text may go when this returns.
    const char* source = &text[0];
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error("shader \"" + name + "\": the " + what +
                                 " stage does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource,
                             const char* fragmentSource)
    : name_(name), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

// program_ is set only after a successful link, so a failed attempt leaves it 0 and the next call
// tries again.
void ShaderProgram::Prepare() const {
    if (program_ != 0) {
        return;
    }
    GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertexSource_.c_str());
    GLuint fragment = 0;
    try {
        fragment = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource_.c_str());
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it, and it goes with the program; doing so before the
    // check covers both outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = ProgramLog(program);
        glDeleteProgram(program);
        throw std::runtime_error("shader \"" + name_ + "\": does not link: " + log);
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

// A name the linked program does not use is remembered too, as -1. A hit skips Prepare, because
// entries are made only after it has succeeded.
GLint ShaderProgram::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) {
        return found->second;
    }
    Prepare();
    GLint location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

// A uniform at -1 is never sent. The first value for a location is always new, since held starts
// empty: 0 bytes against 64 for a 4 x 4 matrix. Bytes are compared, so 0.0 and -0.0 count as
// different.
bool ShaderProgram::Changed(GLint location, const void* value, std::size_t size) {
    if (location < 0) {
        return false;
    }
    auto& held = values_[location];
    if (held.size() == size && std::memcmp(held.data(), value, size) == 0) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(value);
    held.assign(bytes, bytes + size);
    return true;
}

// GL_FALSE means the 16 floats are taken as column-major, without transposing.
void ShaderProgram::SetMat4(const char* uniform, const float values[16]) {
    GLint location = Location(uniform);
    if (Changed(location, values, 16 * sizeof(float))) {
        glUniformMatrix4fv(location, 1, GL_FALSE, values);
    }
}

void ShaderProgram::SetMat3(const char* uniform, const float values[9]) {
    GLint location = Location(uniform);
    if (Changed(location, values, 9 * sizeof(float))) {
        glUniformMatrix3fv(location, 1, GL_FALSE, values);
    }
}

void ShaderProgram::SetVec2(const char* uniform, Vec2 v) {
    GLint location = Location(uniform);
    const float values[] = {v.x, v.y};
    if (Changed(location, values, sizeof(values))) {
        glUniform2f(location, v.x, v.y);
    }
}

void ShaderProgram::SetVec3(const char* uniform, Vec3 v) {
    GLint location = Location(uniform);
    const float values[] = {v.x, v.y, v.z};
    if (Changed(location, values, sizeof(values))) {
        glUniform3f(location, v.x, v.y, v.z);
    }
}

void ShaderProgram::SetColor(const char* uniform, Rgba c) {
    GLint location = Location(uniform);
    const float values[] = {c.r, c.g, c.b, c.a};
    if (Changed(location, values, sizeof(values))) {
        glUniform4f(location, c.r, c.g, c.b, c.a);
    }
}

// Also fits samplers such as uAtlas, which take the number of a texture unit through glUniform1i.
void ShaderProgram::SetInt(const char* uniform, int value) {
    GLint location = Location(uniform);
    if (Changed(location, &value, sizeof(value))) {
        glUniform1i(location, value);
    }
}

}  // namespace platform
