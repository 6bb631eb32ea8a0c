// The OpenGL back end: shadow pass for the sun, sky, instanced lit meshes,
// glass, particles, then the UI overlay, into offscreen targets so the 3-D part
// can run at the quality level's render scale and screenshots have pixels.
// It keeps the input system's screen and window sizes current; whoever owns the
// frame loop forwards the input system's raw events to window().handleEvent().
#pragma once

#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <memory>

namespace zd {

class GlRenderer final : public Renderer {
public:
    /// Opens the window and the GL context; an error when there is no display or GL.
    static Result<std::unique_ptr<GlRenderer>> create(const WindowOptions& options);
    ~GlRenderer() override;

    Window& window() { return *_window; }
    Result<void> saveScreenshot(const std::string& path) override;
    bool hasPixels() const override { return true; }
    /// The last frame's pixels (RGBA, bottom row first).
    std::vector<uint8_t> readPixels(int& width, int& height);

protected:
    int draw(const FrameData& frame) override;
    void present() override;

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int samples = 0;  ///< > 0: multisampled, colour in a renderbuffer
        GLuint colorRb = 0;
    };
    GlRenderer() = default;
    Result<void> init();
    void ensureTarget(Target& t, int w, int h, int samples = 0);
    static void releaseTarget(Target& t);
    void ensureShadowMap(int size);
    int drawShadows(const SunData& sun);
    int drawView(const FrameData& frame, const ViewData& view, const Target& target);
    int drawBatches(const std::vector<DrawBatch>& batches, bool lit);
    int drawParticles(const ParticleBatch& batch, const ViewData& view);
    int drawOverlay(const QuadList& quads, int width, int height);
    void setLitUniforms(const FrameData& frame, const ViewData& view);
    /// Keeps the input system's screen and window sizes in step with the window.
    void connectInput();

    std::unique_ptr<Window> _window;
    std::unique_ptr<GlResources> _res;
    /// The lit program once per surface pattern: the software rasteriser runs every branch of a
    /// shader, so each pattern gets a program with only its own code.
    static constexpr int kSurfaces = 4;
    GlProgram _lit[kSurfaces];
    GlProgram _depth, _sky, _particle, _overlay;
    GLuint _emptyVao = 0, _particleVao = 0, _cornerVbo = 0, _particlePosVbo = 0, _particleColorVbo = 0;
    GLuint _overlayVao = 0, _overlayVbo = 0;
    std::vector<float> _overlayVertices; ///< kept between frames
    Target _scene, _resolved, _final;
    GLuint _noiseTex = 0;
    GLuint _shadowFbo = 0, _shadowTex = 0;
    int _shadowSize = 0;
    bool _inputConnected = false;
};

} // namespace zd
