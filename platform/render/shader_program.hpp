#pragma once
// A compiled and linked GL shader program with its uniforms looked up by name. A program keeps
// its uniforms' values, so setting one to the value it already holds sends nothing to the driver.
// It is compiled when first used, so a frame compiles only the programs it draws with (the first
// frame of the game draws with few of them). Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.hpp"

namespace platform {

class ShaderProgram {
  public:
    // Keeps the sources; compiles nothing yet.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the program if that was not done yet. Throws std::runtime_error
    // carrying the name and the driver's compile or link log.
    void Prepare() const;
    void Use() const {
        Prepare();
        glUseProgram(program_);
    }
    void SetMat4(const char* uniform, const float values[16]);
    void SetMat3(const char* uniform, const float values[9]);
    void SetVec2(const char* uniform, Vec2 v);
    void SetVec3(const char* uniform, Vec3 v);
    void SetColor(const char* uniform, Rgba c);
    void SetInt(const char* uniform, int value);

  private:
    GLint Location(const char* uniform);
    // Whether the `size` bytes at `value` differ from what the uniform last held; remembers them.
    bool Changed(GLint location, const void* value, std::size_t size);

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    mutable GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
    std::unordered_map<GLint, std::vector<unsigned char>> values_;
};

}  // namespace platform
