/*
 * Mirrors CPU meshes and textures as GL objects, held in maps keyed by the id of the CPU object. A
 * lookup compares the stored version with the object's own and uploads again when they differ. The
 * mesh vertex arrays read their model matrices from one shared instance buffer, so a batch's
 * matrices must be uploaded before its draw call and stay in force until the next upload.
 * Construction and destruction issue GL calls too, so the context must be current for both.
 */
#include "platform/render/GlResources.h"

#include "platform/render/GpuReleaseQueue.h"

#include <vector>

namespace zd {

GlResources::GlResources() {
    glGenBuffers(1, &_instanceVbo);
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    // One white texel is neutral where a shader multiplies by the texture, so untextured quads
    // keep their vertex colour.
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteTextures(1, &_white);
}

void GlResources::upload(GlMesh& gm, const Mesh& mesh) {
    if (!gm.vao) {
        glGenVertexArrays(1, &gm.vao);
        glGenBuffers(1, &gm.vbo);
        glGenBuffers(1, &gm.ebo);
    }
    // Colours count only when there is one per vertex; otherwise the whole mesh gets white.
    // Missing normals and uvs are instead filled in vertex by vertex.
    gm.hasColors = mesh.colors.size() == mesh.positions.size();
    // Interleaved: position 3, normal 3, uv 2, colour 4.
    constexpr int kStride = 12;
    // One buffer kept for every upload: meshes that change each frame (skid marks) then cost no allocation.
    std::vector<float>& v = _interleaved;
    v.resize(mesh.positions.size() * kStride);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        float* o = &v[i * kStride];
        vec3 p = mesh.positions[i];
        vec3 n = i < mesh.normals.size() ? mesh.normals[i] : vec3(0, 1, 0);
        vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2(0);
        vec4 c = gm.hasColors ? mesh.colors[i] : vec4(1);
        float tmp[kStride] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(tmp, tmp + kStride, o);
    }
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = kStride * sizeof(float);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the later
    // switch to the instance buffer leaves attributes 0 to 3 alone.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // The index buffer binding is stored in the vertex array, so this must happen while gm.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // The per-instance model matrix lives in one shared buffer, four vec4 columns.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(GLuint(4 + c));
        // Column c starts 16 * c bytes into the 64-byte matrix: column 2 feeds location 6 from
        // offset 32.
        glVertexAttribPointer(GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(mat4),
                              reinterpret_cast<void*>(c * sizeof(vec4)));
        glVertexAttribDivisor(GLuint(4 + c), 1);
    }
    glBindVertexArray(0);
    gm.count = GLsizei(mesh.indices.size());
    gm.version = mesh.version();
}

GLsizei GlResources::bindMesh(const Mesh& mesh) {
    GlMesh& gm = _meshes[mesh.id()];
    // A new record has vao 0, which forces the first upload whatever the mesh's version is.
    if (!gm.vao || gm.version != mesh.version()) upload(gm, mesh);
    glBindVertexArray(gm.vao);
    return gm.count;
}

// Vertex arrays hold the buffer's name, not its storage, so replacing the store needs no new
// attribute setup.
void GlResources::uploadInstances(const mat4* models, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // A fresh store each batch (orphaning) so the driver never waits on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(mat4)), models, GL_STREAM_DRAW);
}

GLuint GlResources::texture(const Texture2D* tex) {
    if (!tex) return _white;
    GlTexture& gt = _textures[tex->id()];
    if (!gt.id) glGenTextures(1, &gt.id);
    if (gt.version != tex->version()) {
        glBindTexture(GL_TEXTURE_2D, gt.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->data().data());
        // No mipmaps are made, so the minifying filter must be one that needs none, or the texture
        // would be incomplete.
        GLint filter = tex->smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gt.version = tex->version();
    }
    return gt.id;
}

void GlResources::collectGarbage() {
    // The queue does not say whether an id was a mesh or a texture, so both maps are tried; an id
    // never uploaded matches neither.
    for (uint64_t id : GpuReleaseQueue::drain()) {
        if (auto it = _meshes.find(id); it != _meshes.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            _meshes.erase(it);
        }
        if (auto it = _textures.find(id); it != _textures.end()) {
            glDeleteTextures(1, &it->second.id);
            _textures.erase(it);
        }
    }
}

} // namespace zd
