/*
 * Compiles a vertex and a fragment source behind a shared header, links them and hands the GL
 * program to a move-only owner, or returns the driver's log as an error. Every failing path
 * deletes the GL objects made so far. Uniform locations are looked up on first use and kept by
 * name. The GL context must be current for all of it, including destruction.
 */
#include "platform/render/GlProgram.h"

#include <utility>

namespace zd {
namespace {

// The info log when the status query fails (compile or link), else empty.
template <typename GetIv, typename GetLog> std::string failure(GLuint id, GLenum status, GetIv getIv, GetLog getLog) {
    // The status and log getters are passed in, so shaders and programs share this check.
    GLint ok = 0;
    getIv(id, status, &ok);
    if (ok) return {};
    char text[2048] = {};
    getLog(id, GLsizei(sizeof text), nullptr, text);
    return text[0] ? text : "failed without a log";
}

Result<GLuint> compile(GLenum type, const std::string& src, std::string_view name) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    if (auto err = failure(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog); !err.empty()) {
        glDeleteShader(s);
        return Error{std::string(name) + (type == GL_VERTEX_SHADER ? " vertex: " : " fragment: ") + err};
    }
    return s;
}

} // namespace

std::string GlProgram::header() {
#ifdef ZD_GLES
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

Result<GlProgram> GlProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment) {
    auto vs = compile(GL_VERTEX_SHADER, header() + std::string(vertex), name);
    if (!vs) return Error{vs.error()};
    auto fs = compile(GL_FRAGMENT_SHADER, header() + std::string(fragment), name);
    if (!fs) {
        glDeleteShader(*vs);
        return Error{fs.error()};
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, *vs);
    glAttachShader(p, *fs);
    glLinkProgram(p);
    // Deleting attached shaders only flags them; GL frees them together with the program.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    if (auto err = failure(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog); !err.empty()) {
        glDeleteProgram(p);
        return Error{std::string(name) + " link: " + err};
    }
    GlProgram out;
    out._id = p;
    return out;
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

// Zeroing the source's id keeps its destructor from deleting the program that moved here.
GlProgram::GlProgram(GlProgram&& o) noexcept : _id(std::exchange(o._id, 0)), _locations(std::move(o._locations)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (_id) glDeleteProgram(_id);
        _id = std::exchange(o._id, 0);
        _locations = std::move(o._locations);
    }
    return *this;
}

GLint GlProgram::loc(std::string_view name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    // An unknown or optimised-out uniform gives -1, which is cached too; GL ignores writes to -1.
    GLint l = glGetUniformLocation(_id, std::string(name).c_str());
    _locations.emplace(std::string(name), l);
    return l;
}

} // namespace zd
