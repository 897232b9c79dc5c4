// A GLSL ES 1.00 program for quads. Every program takes the same inputs: attributes
// a_position (vec2, world units), a_color (vec4, premultiplied), a_texCoord (vec2), and uniforms
// u_projection (mat4, world to clip) and u_texture (sampler2D).
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/base/ref.h"

namespace engine {

class ShaderProgram : public Ref {
public:
    enum Attribute : uint32_t { kPosition = 0, kColor = 1, kTexCoord = 2 };

    // Compiles and links; null and a log line with the compiler's message on failure.
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    // Texture times vertex colour: what sprites, labels and particles use.
    static ShaderProgram* createDefault();
    ~ShaderProgram() override;

    uint32_t program() const { return program_; }
    int projectionLocation() const { return projectionLocation_; }
    int textureLocation() const { return textureLocation_; }

    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

    // Builds every live program again from its sources in the context current now (after the
    // old context was lost); the old program names are not deleted.
    static void reloadAll();

private:
    ShaderProgram();
    static uint32_t build(const std::string& vertexSource, const std::string& fragmentSource);
    void adopt(uint32_t program);
    static std::set<ShaderProgram*>& live();

    std::string vertexSource_, fragmentSource_;
    uint32_t program_ = 0;
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
};

}  // namespace engine
