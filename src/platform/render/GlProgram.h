// A linked GLSL program with cached uniform locations. Sources are given without
// a #version line: the GL 3.3 core or GL ES 3.0 header is chosen at compile time.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <epoxy/gl.h>

#include <functional>

#include <string>
#include <string_view>
#include <unordered_map>

namespace zd {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept;
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    static Result<GlProgram> build(std::string_view name, std::string_view vertex, std::string_view fragment);
    /// The version and precision lines every shader starts with on this build.
    static std::string header();

    void use() const { glUseProgram(_id); }
    GLint loc(std::string_view name);
    void set(std::string_view name, int v) { glUniform1i(loc(name), v); }
    void set(std::string_view name, float v) { glUniform1f(loc(name), v); }
    void set(std::string_view name, vec2 v) { glUniform2f(loc(name), v.x, v.y); }
    void set(std::string_view name, vec3 v) { glUniform3f(loc(name), v.x, v.y, v.z); }
    void set(std::string_view name, vec4 v) { glUniform4f(loc(name), v.x, v.y, v.z, v.w); }
    void set(std::string_view name, const mat4& m) { glUniformMatrix4fv(loc(name), 1, GL_FALSE, &m[0][0]); }

private:
    // Looked up by the view itself, so setting a uniform makes no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    GLuint _id = 0;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> _locations;
};

} // namespace zd
