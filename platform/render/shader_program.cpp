#include "platform/render/shader_program.hpp"

#include <stdexcept>

namespace platform {
namespace {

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

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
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
    : name_(name) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = ProgramLog(program_);
        glDeleteProgram(program_);
        throw std::runtime_error("shader \"" + name + "\": does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

GLint ShaderProgram::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) {
        return found->second;
    }
    GLint location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::SetMat4(const char* uniform, const float values[16]) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, values);
}

void ShaderProgram::SetMat3(const char* uniform, const float values[9]) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, values);
}

void ShaderProgram::SetVec2(const char* uniform, Vec2 v) {
    glUniform2f(Location(uniform), v.x, v.y);
}

void ShaderProgram::SetVec3(const char* uniform, Vec3 v) {
    glUniform3f(Location(uniform), v.x, v.y, v.z);
}

void ShaderProgram::SetColor(const char* uniform, Rgba c) {
    glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}

void ShaderProgram::SetInt(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}

}  // namespace platform
