/*
 * Builds GL programs from pairs of GLSL sources and can build them again after the GL context is
 * lost. create compiles and links through build, then adopt stores the program name and looks up
 * its uniforms. Each object keeps its sources and is listed in live() from construction to
 * destruction, which is what lets reloadAll find and rebuild it in place.
 */
#include "engine/render/shader_program.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

// Returns 0 and fills message on failure, leaving no shader object behind; on success the caller
// must delete the shader.
GLuint compile(GLenum type, const std::string& source, std::string& message) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so that the log is a terminated string even when the driver
        // reports a length of 0.
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        message = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The a_ names must match those bound in build, and the u_ names those looked up in adopt.
const char* ShaderProgram::defaultVertexSource() {
    return R"(attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
}

// Both factors are premultiplied, so the product is too: a texel (0.5, 0, 0, 0.5) under a
// half-faded white (0.5, 0.5, 0.5, 0.5) gives (0.25, 0, 0, 0.25).
const char* ShaderProgram::defaultFragmentSource() {
    return R"(precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";
}

// Compiles and links both sources; 0 and a log line on failure.
GLuint ShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource) {
    std::string message;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, message);
    if (!vertex) {
        logError("vertex shader does not compile: %s", message.c_str());
        return 0;
    }
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, message);
    if (!fragment) {
        glDeleteShader(vertex);
        logError("fragment shader does not compile: %s", message.c_str());
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect only at linking, so they are bound before it. Fixed slots
    // let the renderer enable the same three arrays for every program.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not linking succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        logError("shader program does not link: %s", log);
        return 0;
    }
    return program;
}

// Replaces the name without deleting the old one, which in reloadAll belonged to the lost context.
// A missing uniform or a program of 0 gives location -1, which glUniform calls ignore silently.
void ShaderProgram::adopt(uint32_t program) {
    program_ = program;
    projectionLocation_ = program ? glGetUniformLocation(program, "u_projection") : -1;
    textureLocation_ = program ? glGetUniformLocation(program, "u_texture") : -1;
}

// Builds before constructing the object, so sources that fail never enter live().
ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint program = build(vertexSource, fragmentSource);
    if (!program) return nullptr;
    auto* result = new ShaderProgram();
    result->vertexSource_ = vertexSource;
    result->fragmentSource_ = fragmentSource;
    result->adopt(program);
    return result;
}

ShaderProgram* ShaderProgram::createDefault() { return create(defaultVertexSource(), defaultFragmentSource()); }

ShaderProgram::ShaderProgram() { live().insert(this); }

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
    live().erase(this);
}

// Created on first use, so a shader made during static initialisation already finds the set.
std::set<ShaderProgram*>& ShaderProgram::live() {
    // Never destroyed: objects that static owners hold may outlive every other static.
    static auto* programs = new std::set<ShaderProgram*>;
    return *programs;
}

void ShaderProgram::reloadAll() {
    for (ShaderProgram* shader : live()) {
        // The old program died with the old context. A program that no longer builds draws
        // nothing (and was reported).
        shader->adopt(build(shader->vertexSource_, shader->fragmentSource_));
    }
}

}  // namespace engine
