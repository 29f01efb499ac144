#pragma once

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/render/Gl.h"

namespace horde {

/// A linked vertex and fragment shader. Uniform locations are looked up once, by the caller, not per
/// frame.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with `error` naming the program, the stage and the driver's log.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);

    void Use() const { glUseProgram(program); }
    GLint Location(const char* uniform) const { return glGetUniformLocation(program, uniform); }
    GLuint Id() const { return program; }

private:
    static GLuint Compile(GLenum stage, std::string_view source, std::string& log);

    GLuint program = 0;
};

}  // namespace horde
