/*
 * Builds an OpenGL program from two GLSL sources and owns it until destruction. Build compiles
 * each stage through Compile, links them, and on failure puts the driver's log in the error and
 * leaves no shader or program behind.
 */
#include "frontend/render/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace horde {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero, and is 0 without a log. At least one byte keeps
    // the buffer a valid empty string then.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Copies up to the first zero, which drops the terminator from the text.
    return log.c_str();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

// Returns 0 on failure, and writes `log` only then.
GLuint ShaderProgram::Compile(GLenum stage, std::string_view source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Call once per object, as `program` is overwritten without deleting an earlier one.
bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string& error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        error = fmt::format("the {} shader's vertex stage does not compile: {}", name, log);
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        glDeleteShader(vertex);
        error = fmt::format("the {} shader's fragment stage does not compile: {}", name, log);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; OpenGL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log must be read before the program is deleted.
        error = fmt::format("the {} shader does not link: {}", name, ProgramLog(program));
        glDeleteProgram(program);
        // Keeps the destructor from deleting the same name again.
        program = 0;
        return false;
    }
    return true;
}

}  // namespace horde
