// GPU copies of meshes and textures, uploaded on first use and again when their
// version changes; freed when the CPU object reports its death.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace zd {

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// Binds the mesh's vertex array (with the shared instance buffer attached); returns its index count.
    GLsizei bindMesh(const Mesh& mesh);
    /// Uploads `models` into the instance buffer used by every mesh vertex array.
    void uploadInstances(const mat4* models, size_t count);
    GLuint texture(const Texture2D* tex);
    /// Frees the copies of objects destroyed since the last call.
    void collectGarbage();

private:
    struct GlMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0;
        GLsizei count = 0;
        bool hasColors = false;
    };
    struct GlTexture {
        GLuint id = 0;
        uint32_t version = 0;
    };
    void upload(GlMesh& gm, const Mesh& mesh);

    std::unordered_map<uint64_t, GlMesh> _meshes;
    std::vector<float> _interleaved;
    std::unordered_map<uint64_t, GlTexture> _textures;
    GLuint _instanceVbo = 0;
    GLuint _white = 0;
};

} // namespace zd
