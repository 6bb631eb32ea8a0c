/*
 * Draws a prepared FrameData with OpenGL through a chain of offscreen targets. Shadow casters go
 * into a depth map first, then each view is drawn into a scene target at the render scale, which
 * is resolved if multisampled and stretched onto the full-size final target, where the overlay is
 * added. Presenting and reading pixels both work from that final target, so a frame must be drawn
 * before either. The passes share GL state: texture unit 0 holds the shadow map or an overlay
 * texture, unit 1 the noise, and each pass sets the depth, blend, cull and scissor state it
 * depends on.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DetailNoise.h"
#include "platform/render/GlShaders.h"
#include "platform/render/PngWriter.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zd {

// The window comes first because init needs its GL context. If init fails, the returned error also
// destroys the half-built renderer, whose destructor copes with names that were never generated.
Result<std::unique_ptr<GlRenderer>> GlRenderer::create(const WindowOptions& options) {
    auto window = Window::create(options);
    if (!window) return Error{window.error()};
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->_window = std::move(*window);
    if (auto ok = r->init(); !ok) return Error{ok.error()};
    return r;
}

Result<void> GlRenderer::init() {
    struct Src {
        GlProgram* out;
        const char* name;
        const char* vs;
        const char* fs;
    };
    for (int surface = 0; surface < kSurfaces; ++surface) {
        // One lit program is built per surface value, told apart only by this define.
        // GlProgram::build puts its header in front, so #version stays the first line, as GLSL
        // demands, and surface 2 is compiled with "#define SURFACE 2" right after it.
        const std::string define = "#define SURFACE " + std::to_string(surface) + "\n";
        auto p = GlProgram::build("lit", define + shaders::litVertex, define + shaders::litFragment);
        if (!p) return Error{"shader " + p.error()};
        _lit[surface] = std::move(*p);
    }
    const Src programs[] = {{&_depth, "depth", shaders::depthVertex, shaders::depthFragment},
                            {&_sky, "sky", shaders::skyVertex, shaders::skyFragment},
                            {&_particle, "particle", shaders::particleVertex, shaders::particleFragment},
                            {&_overlay, "overlay", shaders::overlayVertex, shaders::overlayFragment}};
    for (const Src& s : programs) {
        auto p = GlProgram::build(s.name, s.vs, s.fs);
        if (!p) return Error{"shader " + p.error()};
        *s.out = std::move(*p);
    }
    _res = std::make_unique<GlResources>();
    glGenVertexArrays(1, &_emptyVao);

    constexpr int kNoiseSize = 256;
    const std::vector<uint8_t> noise = makeDetailNoise(kNoiseSize);
    glGenTextures(1, &_noiseTex);
    glBindTexture(GL_TEXTURE_2D, _noiseTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kNoiseSize, kNoiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads the mip levels generated above. With GL_REPEAT below, the noise can tile
    // over coordinates outside 0..1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    glGenVertexArrays(1, &_particleVao);
    glBindVertexArray(_particleVao);
    // Four corners in triangle-strip order, shared by all particles. Attribute 0 advances per
    // vertex, while attributes 1 and 2 below have divisor 1 and advance once per particle.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &_cornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    GLuint* perInstance[2] = {&_particlePosVbo, &_particleColorVbo};
    for (int i = 0; i < 2; ++i) {
        glGenBuffers(1, perInstance[i]);
        glBindBuffer(GL_ARRAY_BUFFER, *perInstance[i]);
        glEnableVertexAttribArray(GLuint(1 + i));
        // The pointer call records the buffer bound at that moment in the vertex array.
        // drawParticles can therefore refill these buffers under the same names without setting
        // the attributes up again.
        glVertexAttribPointer(GLuint(1 + i), 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttribDivisor(GLuint(1 + i), 1);
    }

    glGenVertexArrays(1, &_overlayVao);
    glBindVertexArray(_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    // An overlay vertex is eight floats: position at byte 0, texture coordinates at byte 8, colour
    // at byte 16, 32 bytes in all. drawOverlay must append its floats in this same order.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return {};
}

// Runs once, from the first draw. It passes the current sizes on at once, since a resize event may
// never come, and then chains itself behind any resize handler already set on the window.
void GlRenderer::connectInput() {
    _inputConnected = true;
    Window* w = _window.get();
    // Input turns window points (top-left, window units) into drawable pixels (bottom-left).
    auto sizes = [w](int width, int height) {
        // The callback's sizes are drawable pixels, which differ from window units on a
        // high-density display: a 1440-unit-wide window may have 2880 pixels. SDL is asked for the
        // window units so that Input gets both.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w->sdlWindow(), &ww, &wh);
        Input::system().setScreenSize(width, height);
        Input::system().setWindowSize(ww, wh);
    };
    sizes(w->width(), w->height());
    w->onResized = [sizes, previous = w->onResized](int width, int height) {
        if (previous) previous(width, height);
        // A resize can arrive while no Engine exists; the input system is then left alone.
        if (Engine::exists()) sizes(width, height);
    };
}

// GL objects are released here in the body, while the window and its context are still alive. GL
// ignores the name 0 in delete calls, so this also works after an init that stopped early.
GlRenderer::~GlRenderer() {
    if (!_window) return;
    // The resize handler holds a raw pointer to the window, so it is dropped before anything is
    // torn down.
    _window->onResized = nullptr;
    for (Target* t : {&_scene, &_resolved, &_final}) releaseTarget(*t);
    glDeleteTextures(1, &_noiseTex);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTex);
    GLuint buffers[4] = {_cornerVbo, _particlePosVbo, _particleColorVbo, _overlayVbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[3] = {_emptyVao, _particleVao, _overlayVao};
    glDeleteVertexArrays(3, vaos);
    _res.reset();
    // Assigning an empty program deletes the GL program now rather than during member destruction.
    for (GlProgram& p : _lit) p = {};
    _depth = {}, _sky = {}, _particle = {}, _overlay = {};
}

// Each target uses either the colour texture or the colour renderbuffer; the unused name is 0 and
// ignored. Resetting the struct makes the next ensureTarget generate new names.
void GlRenderer::releaseTarget(Target& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    glDeleteRenderbuffers(1, &t.colorRb);
    t = {};
}

// Makes the target match the size and sample count, and returns at once when it already does. Zero
// samples gives a colour texture, more gives a multisampled renderbuffer. Otherwise the target's
// framebuffer is left bound, and its contents are undefined until cleared or overwritten.
void GlRenderer::ensureTarget(Target& t, int w, int h, int samples) {
    if (t.fbo && t.width == w && t.height == h && t.samples == samples) return;
    // A new sample count may swap the texture for a renderbuffer, so the target starts over. A
    // mere size change keeps the names and only allocates their storage again below.
    if (t.fbo && t.samples != samples) releaseTarget(t);
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.depth);
        if (samples > 0) glGenRenderbuffers(1, &t.colorRb);
        else glGenTextures(1, &t.color);
    }
    t.width = w;
    t.height = h;
    t.samples = samples;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (samples > 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, t.colorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    } else {
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    }
    // Colour and depth must have the same sample count, or the framebuffer is incomplete. An
    // incomplete target is only logged, and the frame carries on.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("Render target {}x{} ({} samples) is incomplete", w, h, samples);
}

// Allocates the depth texture again only when the requested size changes, keeping its name, so the
// framebuffer and later binds stay valid.
void GlRenderer::ensureShadowMap(int size) {
    if (_shadowTex && _shadowSize == size) return;
    if (!_shadowTex) {
        glGenTextures(1, &_shadowTex);
        glGenFramebuffers(1, &_shadowFbo);
    }
    _shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, _shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Compare mode makes a shadow sampler return the result of the depth test instead of the
    // depth. With linear filtering, neighbouring results can be blended, which softens shadow
    // edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off; desktop GL
    // 3.3 may otherwise call it incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// Issues one instanced draw per batch and returns how many were made. Batches are drawn in list
// order, which transparent ones rely on for far-to-near blending. With lit false, materials are
// ignored and the program the caller bound stays in use.
int GlRenderer::drawBatches(const std::vector<DrawBatch>& batches, bool lit) {
    int calls = 0;
    GlProgram* current = nullptr;
    for (const DrawBatch& b : batches) {
        GLsizei count = _res->bindMesh(*b.mesh);
        // A mesh with no indices to draw is skipped and does not count as a call.
        if (count == 0) continue;
        if (lit) {
            const Material& m = b.material;
            // The surface value is clamped so that an out-of-range material still picks an
            // existing program. A program is bound only when it differs from the previous batch's,
            // but material uniforms are set for each batch.
            GlProgram& p = _lit[std::clamp(int(m.surface), 0, kSurfaces - 1)];
            if (&p != current) p.use(), current = &p;
            p.set("uColor", m.color);
            p.set("uMetallic", m.metallic);
            p.set("uSmoothness", m.smoothness);
            p.set("uEmissive", m.emissive);
            p.set("uSurfaceParams", m.surfaceParams);
        }
        _res->uploadInstances(b.models.data(), b.models.size());
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(b.models.size()));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

int GlRenderer::drawShadows(const SunData& sun) {
    ensureShadowMap(sun.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    // Scissor and depth mask also limit glClear. A scissor box or a disabled mask left from
    // another pass would keep old depths in the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // open meshes (terrain, planes) must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more so on steep slopes, so that lit surfaces do
    // not shadow themselves. It is switched off again after the casters, because the setting would
    // affect later passes.
    glPolygonOffset(1.5f, 2.0f);
    _depth.use();
    _depth.set("uViewProj", sun.lightViewProj);
    int calls = drawBatches(sun.casters, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return calls;
}

// Uploads everything that stays the same for all batches of a view. Uniforms belong to a program,
// so each lit program gets the full set, and drawBatches then adds only the material. It must run
// after drawShadows, which fills the shadow map and sets its size.
void GlRenderer::setLitUniforms(const FrameData& frame, const ViewData& view) {
    const RenderSettings& rs = RenderSettings::current();
    // Fog closes in with the quality's draw distance, so what is not drawn is never seen cut off.
    const float fogEnd = std::min(rs.fogEnd, 0.95f * QualitySettings::settings().drawDistance);
    // With a draw distance of 200, fog is complete by 190 at the latest and begins by half of its
    // end, so at 95 or nearer. Exponential fog uses the density in place of the start.
    const float fogStart = std::min(rs.fogStart, 0.5f * fogEnd);
    int n = int(frame.lights.size());
    // These arrays have room for eight lights, the same as FrameBuilder::kMaxLights; the two must
    // grow together.
    vec3 pos[8], dir[8], col[8], par[8];
    for (int i = 0; i < n; ++i) {
        const LocalLight& l = frame.lights[size_t(i)];
        pos[i] = l.position, dir[i] = l.direction, col[i] = l.color, par[i] = vec3(l.range, l.cosOuter, l.cosInner);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.sun.shadows ? _shadowTex : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _noiseTex);
    glActiveTexture(GL_TEXTURE0);
    for (GlProgram& lit : _lit) {
        lit.use();
        lit.set("uViewProj", view.viewProj);
        lit.set("uEye", view.eye);
        lit.set("uSunDir", frame.sun.direction);
        lit.set("uSunColor", frame.sun.present ? frame.sun.color : vec3(0));
        lit.set("uShadows", frame.sun.shadows ? 1 : 0);
        lit.set("uLightViewProj", frame.sun.lightViewProj);
        lit.set("uShadowTexel", _shadowSize > 0 ? 1.0f / float(_shadowSize) : 0.0f);
        lit.set("uShadowMap", 0);
        lit.set("uNoise", 1);
        lit.set("uAmbSky", rs.ambientSky * rs.ambientIntensity);
        lit.set("uAmbGround", rs.ambientGround * rs.ambientIntensity);
        lit.set("uFog", vec4(rs.fog ? 1 : 0, rs.fogMode == FogMode::Exponential ? 1 : 0,
                              rs.fogMode == FogMode::Exponential ? rs.fogDensity : fogStart, fogEnd));
        lit.set("uFogColor", rs.fogColor);
        lit.set("uLightCount", n);
        if (n > 0) {
            glUniform3fv(lit.loc("uLightPos"), n, &pos[0].x);
            glUniform3fv(lit.loc("uLightDir"), n, &dir[0].x);
            glUniform3fv(lit.loc("uLightColor"), n, &col[0].x);
            glUniform3fv(lit.loc("uLightParams"), n, &par[0].x);
        }
    }
}

// Draws the whole batch as camera-facing quads in one instanced call. The caller must have enabled
// blending, since only the blend function is set here: additive particles add to what is behind
// them, others cover it by their alpha.
int GlRenderer::drawParticles(const ParticleBatch& batch, const ViewData& view) {
    if (batch.positionSize.empty()) return 0;
    _particle.use();
    _particle.set("uViewProj", view.viewProj);
    _particle.set("uRight", view.camera->transform().right());
    _particle.set("uUp", view.camera->transform().up());
    glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_particleVao);
    // This byte count serves both buffers, so the batch must hold one colour for each position.
    GLsizeiptr bytes = GLsizeiptr(batch.positionSize.size() * sizeof(vec4));
    glBindBuffer(GL_ARRAY_BUFFER, _particlePosVbo);
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.positionSize.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _particleColorVbo);
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.colors.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(batch.positionSize.size()));
    glBindVertexArray(0);
    return 1;
}

// Draws one camera into its own rectangle of the target: background, opaque batches, transparent
// batches, then particles. Opaque geometry goes first so that its depth hides the blended things
// behind it.
int GlRenderer::drawView(const FrameData& frame, const ViewData& view, const Target& target) {
    const RenderSettings& rs = RenderSettings::current();
    const Camera& cam = *view.camera;
    // The view's rectangle is in screen pixels and is scaled to the target. On a 1920x1080 screen
    // with a 960x540 target, the right half (960, 0, 960, 1080) becomes (480, 0, 480, 540). A
    // rectangle that rounds to nothing is skipped.
    float sx = float(target.width) / float(Screen::width()), sy = float(target.height) / float(Screen::height());
    GLint x = GLint(std::lround(view.pixelRect.x * sx)), y = GLint(std::lround(view.pixelRect.y * sy));
    GLsizei w = GLsizei(std::lround(view.pixelRect.z * sx)), h = GLsizei(std::lround(view.pixelRect.w * sy));
    if (w <= 0 || h <= 0) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear from
    // wiping the other views.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    int calls = 0;
    if (cam.clearFlags == ClearFlags::SolidColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Without a solid colour, earlier views' pixels stay where they are and only depth starts
        // afresh, so this camera draws over them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (cam.clearFlags == ClearFlags::Sky) {
        // With the depth test off, GL writes no depth either, so the sky can never hide geometry
        // drawn after it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        _sky.use();
        _sky.set("uInvViewProj", glm::inverse(view.viewProj));
        _sky.set("uTop", rs.skyTop);
        _sky.set("uHorizon", rs.skyHorizon);
        _sky.set("uGround", rs.skyGround);
        _sky.set("uSunDir", frame.sun.direction);
        _sky.set("uSunColor", frame.sun.present ? frame.sun.color : vec3(0));
        _sky.set("uSunSize", rs.sunSize);
        _sky.set("uFog", vec4(rs.fog ? 1 : 0, 0, 0, 0));
        _sky.set("uFogColor", rs.fogColor);
        _sky.set("uClouds", vec4(rs.cloudCover, rs.cloudOffset.x, rs.cloudOffset.y, rs.cloudBrightness));
        _sky.set("uNoise", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _noiseTex);
        glActiveTexture(GL_TEXTURE0);
        // The sky's three vertices read no buffers, but a core profile still refuses to draw
        // without a vertex array bound.
        glBindVertexArray(_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the mirrored view turns our outward-wound triangles clockwise
    glDisable(GL_BLEND);
    setLitUniforms(frame, view);
    calls += drawBatches(view.opaque, true);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but write none of their own, so they
    // cannot cut out others drawn later. The mask is restored at the end, as later depth clears
    // need it.
    glDepthMask(GL_FALSE);
    if (!view.transparent.empty()) {
        setLitUniforms(frame, view);
        calls += drawBatches(view.transparent, true);
    }
    glDisable(GL_CULL_FACE);
    calls += drawParticles(frame.alphaParticles, view);
    calls += drawParticles(frame.additiveParticles, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

// Turns all quads into one vertex buffer, then draws each run of neighbours with equal texture and
// clip in one call. Quads are never reordered, so later ones stay on top. It works at full screen
// size, whatever the render scale.
int GlRenderer::drawOverlay(const QuadList& list, int width, int height) {
    if (list.quads.empty()) return 0;
    std::vector<float>& v = _overlayVertices;
    v.clear();
    // Six vertices of eight floats make 48 floats per quad.
    v.reserve(list.quads.size() * 48);
    for (const OverlayQuad& q : list.quads) {
        const float c[4] = {q.color.r, q.color.g, q.color.b, q.color.a};
        vec2 p[6] = {q.min, {q.max.x, q.min.y}, q.max, q.min, q.max, {q.min.x, q.max.y}};
        vec2 t[6] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, q.uvMin, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        if (q.freeform) {
            // Splits the four corners into two triangles along the diagonal from corner 0 to
            // corner 2.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int i = 0; i < 6; ++i) p[i] = q.corners[order[i]], t[i] = q.cornerUvs[order[i]];
        }
        for (int i = 0; i < 6; ++i) v.insert(v.end(), {p[i].x, p[i].y, t[i].x, t[i].y, c[0], c[1], c[2], c[3]});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _final.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that it builds up as coverage; the colour factors would
    // multiply the source alpha by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _overlay.use();
    _overlay.set("uScreen", vec2(float(width), float(height)));
    _overlay.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    int calls = 0;
    size_t start = 0;
    // The index runs one past the end to draw the last run. For textures A, A, B with equal clips,
    // index 2 draws 12 vertices from 0, and index 3 draws 6 vertices from 12.
    for (size_t i = 1; i <= list.quads.size(); ++i) {
        const OverlayQuad& first = list.quads[start];
        if (i < list.quads.size() && list.quads[i].texture == first.texture && list.quads[i].clip == first.clip)
            continue;
        // The lower limit keeps an infinite clip usable: minus infinity plus an infinite size
        // would be NaN, while -1e6 plus infinity is simply cut to the screen width below.
        vec4 clip = glm::max(first.clip, vec4(-1e6f));
        GLint cx = GLint(std::floor(std::max(clip.x, 0.0f))), cy = GLint(std::floor(std::max(clip.y, 0.0f)));
        // Low edges round down and high edges up, so partly covered pixels are kept: x 10.4 with
        // width 20.3 gives 10 to 31. A clip wholly off screen leaves no area and its run is
        // skipped, as GL rejects negative scissor sizes.
        GLint cx2 = GLint(std::ceil(std::min(clip.x + clip.z, float(width))));
        GLint cy2 = GLint(std::ceil(std::min(clip.y + clip.w, float(height))));
        if (cx2 > cx && cy2 > cy) {
            glScissor(cx, cy, cx2 - cx, cy2 - cy);
            glBindTexture(GL_TEXTURE_2D, _res->texture(first.texture));
            glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((i - start) * 6));
            ++calls;
        }
        start = i;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return calls;
}

int GlRenderer::draw(const FrameData& frame) {
    if (!_inputConnected) connectInput();
    _res->collectGarbage();
    int width = Screen::width(), height = Screen::height();
    // A scale of 0.75 turns 1280 pixels into 960. The minimum of 1 avoids a target without pixels
    // at very small scales.
    int sw = std::max(1, int(std::lround(width * frame.renderScale)));
    int sh = std::max(1, int(std::lround(height * frame.renderScale)));
    ensureTarget(_final, width, height);
    ensureTarget(_scene, sw, sh, frame.msaaSamples);
    int calls = 0;
    if (frame.sun.shadows) calls += drawShadows(frame.sun);

    glBindFramebuffer(GL_FRAMEBUFFER, _scene.fbo);
    glViewport(0, 0, sw, sh);
    // The scissor must be off to clear the whole scene; parts that no camera covers then stay
    // black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const ViewData& view : frame.views) calls += drawView(frame, view, _scene);

    const Target* scene = &_scene;
    if (_scene.samples > 0) { // resolve first: a multisampled blit cannot scale
        ensureTarget(_resolved, sw, sh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved.fbo);
        // Resolving needs equal source and target rectangles, so the scaling waits for the second
        // blit.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        scene = &_resolved;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _final.fbo);
    // Equal sizes are copied exactly; any other size is smoothed while it is stretched.
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sw == width && sh == height ? GL_NEAREST : GL_LINEAR);
    calls += drawOverlay(frame.overlay, width, height);
    return calls;
}

// Copies the final target to the window's framebuffer and swaps. The target itself is untouched,
// so a screenshot can still be taken afterwards.
void GlRenderer::present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _final.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _final.width, _final.height, 0, 0, _final.width, _final.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    _window->swap();
}

// Returns RGBA bytes with the bottom row first, as GL stores them, and reports the size through
// the two references. The result is empty while no frame has been drawn. The read makes the CPU
// wait until the GPU has finished the frame.
std::vector<uint8_t> GlRenderer::readPixels(int& width, int& height) {
    width = _final.width;
    height = _final.height;
    std::vector<uint8_t> px(size_t(width) * height * 4);
    if (!_final.fbo) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _final.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Blending can leave any alpha in the final target, so each pixel is made opaque; otherwise
    // the saved image could show through.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

Result<void> GlRenderer::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto px = readPixels(w, h);
    // An empty result is how readPixels reports that the final target does not exist yet, so no
    // file is written.
    if (px.empty()) return Error{"no frame has been drawn yet"};
    auto r = writePng(path, w, h, px, true);
    if (r) log::info("Screenshot {} ({}x{})", path, w, h);
    return r;
}

} // namespace zd
