/*
 * Holds the GLSL text of five vertex and fragment pairs: lit surfaces, depth only, sky, particles
 * and overlay. Outputs of a vertex stage must match the inputs of its fragment stage by name and
 * type. Attribute locations are a contract with the vertex arrays: for meshes 0 to 3 are position,
 * normal, uv and colour, and the matrix takes 4 to 7. The lit pair also needs SURFACE defined
 * ahead of its text. The tone curve is written out in both the lit and the sky fragment stage, so
 * a change to one must be made in the other or sky and fogged ground stop matching.
 */
#include "platform/render/GlShaders.h"

namespace zd::shaders {

// Moves a vertex to world space, then to the camera's and the sun's clip space. Dividing the
// normal by the squared column lengths undoes the scale twice and the matrix puts it back once:
// with a scale of 2 along x, a normal of 1 becomes 1 / 4 * 2 = 0.5, the inverse scale. This holds
// for rotation and scale without shear, and no column may be zero. The result is not unit length,
// so the fragment stage normalises it. The noise is read with an explicit level because a vertex
// stage has no derivatives to choose one.
const char* const litVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
out vec2 vUv;
out float vBroad;
uniform sampler2D uNoise;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // Inverse-transpose of rotation*scale without inverting: M * S^-2.
    mat3 m = mat3(aModel);
    vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    vColor = aColor;
    vUv = aUv;
    // Broad patches change over tens of metres: per vertex is enough, and cheap.
#if SURFACE == 1
    vBroad = textureLod(uNoise, w.xz * 0.0031, 0.0).b;
#else
    vBroad = 0.5;
#endif
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// The surface pattern alters the albedo first, then ambient, shadowed sun, up to eight lights and
// emission are summed; fog follows, and tone mapping comes last so it sees the final brightness. A
// peak of 1.0 maps to 0.8 + 0.2 / 2 = 0.9, and no peak exceeds 1. Light fades with the square of
// the remaining range, so half the range leaves a quarter. Points outside the shadow map count as
// sunlit. Paved strips turn uvs into metres by multiplying both by the width: 8 m with 1 m
// shoulders and one lane each way gives 3 m lanes, and centre dashes cover 4.05 m of every 9.
const char* const litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
in vec2 vUv;
in float vBroad;
out vec4 fragColor;
uniform vec4 uColor;
uniform float uMetallic;
uniform float uSmoothness;
uniform vec3 uEmissive;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform int uLightCount;
uniform vec3 uLightPos[8];
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightParams[8]; // range, cos outer (-2: point), cos inner
uniform vec4 uFog;            // on, exponential, start or density, end
uniform vec3 uFogColor;
uniform vec4 uSurfaceParams;  // SURFACE (set per program): 0 plain, 1 ground, 2 paved, 3 track
uniform sampler2D uNoise;     // r fine, g medium, b broad, a fractal; wraps

// Highlights roll off instead of clipping; the range below stays as authored.
vec3 toneMap(vec3 c) {
    // On the brightest channel, so a bright colour keeps its hue.
    float m = max(max(c.r, c.g), c.b);
    if (m <= 0.8) return c;
    float over = m - 0.8;
    return c * ((0.8 + over / (1.0 + over / 0.2)) / m);
}

// One noise read per pixel for each pattern: its channels are bands of different size.
vec3 groundDetail(vec3 albedo, vec3 n) {
    vec2 p = mat2(0.8, -0.6, 0.6, 0.8) * vWorld.xz;
    vec4 t = texture(uNoise, p * 0.045);
    float fine = t.r, mid = t.g;
    vec3 c = albedo * (1.0 + (fine - 0.5) * 0.36 + (mid - 0.5) * 0.5);
    c *= mix(vec3(1.07, 1.0, 0.9), vec3(0.9, 0.96, 1.0), vBroad);
    // Steep ground shows bare, layered rock.
    float rock = smoothstep(0.3, 0.55, 1.0 - n.y + (mid - 0.5) * 0.25) * uSurfaceParams.x;
    if (rock <= 0.0) return c;
    float strata = 0.8 + 0.4 * texture(uNoise, vec2((p.x + p.y) * 0.02, vWorld.y * 0.35)).g;
    vec3 stone = vec3(dot(albedo, vec3(0.35, 0.45, 0.2))) * vec3(1.04, 0.99, 0.93) * strata * (0.9 + 0.2 * fine);
    return mix(c, stone, rock);
}

vec3 pavedDetail(vec3 albedo) {
    float w = uSurfaceParams.x;
    float across = vUv.x * w, along = vUv.y * w;
    float aa = fwidth(across) * 0.7 + 1e-4;
    vec4 t = texture(uNoise, vWorld.xz * 0.22);
    float fine = t.r, mid = t.g;
    float fromEdge = min(across, w - across);
    float shoulder = uSurfaceParams.z;
    if (fromEdge < shoulder) // gravel beside the tarmac
        return mix(albedo, vec3(0.52, 0.47, 0.4), 0.75) * (0.72 + 0.5 * fine) * (0.9 + 0.2 * mid);
    vec3 c = albedo * (0.88 + 0.22 * fine) * (0.9 + 0.2 * mid);
    // Darker bands where the tyres run.
    float lanes = max(uSurfaceParams.w, 1.0);
    float lane = (w - 2.0 * shoulder) / (2.0 * lanes);
    float inLane = fract((across - shoulder) / lane);
    c *= 1.0 - 0.07 * (1.0 - smoothstep(0.08, 0.2, abs(abs(inLane - 0.5) - 0.25)));
    if (uSurfaceParams.w < 0.5) return c; // no markings
    float e = fromEdge - shoulder;
    float line = 1.0 - smoothstep(0.1 - aa, 0.1 + aa, abs(e - 0.35));
    float centre = abs(across - w * 0.5);
    float dash = step(fract(along / 9.0), 0.45);
    line = max(line, (1.0 - smoothstep(0.07 - aa, 0.07 + aa, centre)) * dash * uSurfaceParams.y);
    if (lanes > 1.5) { // lane dividers between the edge and the centre
        float k = fract((across - shoulder) / lane + 0.5) - 0.5;
        float divider = (1.0 - smoothstep(0.06 - aa, 0.06 + aa, abs(k * lane))) * step(fract(along / 12.0), 0.3);
        line = max(line, divider * step(0.5 * lane, centre));
    }
    return mix(c, vec3(0.88, 0.87, 0.82) * (0.85 + 0.15 * fine), line);
}

vec3 trackDetail(vec3 albedo) {
    float w = uSurfaceParams.x;
    float across = vUv.x * w;
    float fromEdge = min(across, w - across);
    vec4 t = texture(uNoise, vWorld.xz * 0.06);
    float fine = t.r, mid = t.g;
    // Torn edges let the ground show through.
    if (fromEdge < (mid * 1.6 + fine * 0.5) * uSurfaceParams.z) discard;
    float rut = 1.0 - smoothstep(0.25, 0.7, abs(abs(across - w * 0.5) - w * 0.2));
    return albedo * (0.78 + 0.42 * fine) * (0.86 + 0.28 * mid) * (1.0 - 0.16 * rut);
}

float sunShadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0);
    float bias = uShadowTexel * (0.6 + 2.0 * slope);
    float s = 0.0;
    for (int y = -1; y <= 1; y++)
        for (int x = -1; x <= 1; x++)
            s += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
    return s / 9.0;
}

vec3 shade(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance) {
    float ndl = max(dot(n, l), 0.0);
    if (ndl <= 0.0) return vec3(0.0);
    vec3 h = normalize(l + v);
    float shininess = exp2(10.0 * uSmoothness + 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, uMetallic);
    float specular = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    vec3 diffuse = albedo * (1.0 - uMetallic);
    return (diffuse + f0 * specular * uSmoothness) * radiance * ndl;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = uColor * vColor;
    vec3 albedo = base.rgb;
#if SURFACE == 1
    albedo = groundDetail(albedo, n);
#elif SURFACE == 2
    albedo = pavedDetail(albedo);
#elif SURFACE == 3
    albedo = trackDetail(albedo);
#endif
    vec3 v = normalize(uEye - vWorld);
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 c = ambient * albedo * (1.0 - 0.6 * uMetallic) + ambient * uMetallic * uSmoothness * 0.4 * albedo;
    c += shade(albedo, n, v, -uSunDir, uSunColor) * sunShadow(n);
    for (int i = 0; i < 8; i++) {
        if (i >= uLightCount) break;
        vec3 d = uLightPos[i] - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float att = clamp(1.0 - dist / uLightParams[i].x, 0.0, 1.0);
        att *= att;
        if (uLightParams[i].y > -1.5) att *= smoothstep(uLightParams[i].y, uLightParams[i].z, dot(-l, uLightDir[i]));
        c += shade(albedo, n, v, l, uLightColor[i] * att);
    }
    c += uEmissive;
    float alpha = base.a;
    if (alpha < 0.999) {
        // glass: edges reflect more and look less see-through
        float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        alpha = mix(alpha, 1.0, fresnel * 0.6);
    }
    if (uFog.x > 0.5) {
        float dist = length(uEye - vWorld);
        float f = uFog.y < 0.5 ? pow(clamp((dist - uFog.z) / max(uFog.w - uFog.z, 1e-3), 0.0, 1.0), 1.4)
                               : 1.0 - exp(-uFog.z * dist);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(toneMap(c), alpha);
}
)";

// Uses the same locations for position and matrix as the lit program, so the same mesh vertex
// arrays and instance buffer serve both.
const char* const depthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

// The pipeline writes depth by itself, so the colour is a constant that depends on no mesh data.
const char* const depthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Builds one triangle from the vertex index alone, with no attributes. Indices 0, 1 and 2 land at
// (-1, -1), (3, -1) and (-1, 3), which covers the whole screen without a diagonal seam. Its depth
// is the middle of the range, not the far end, so if it wrote depth it would hide geometry further
// away.
const char* const skyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; their difference is the view direction, free of
// the camera's position. uSunSize is compared with the cosine of the angle to the sun, so a larger
// value makes a smaller disc. A cloud cover of 0.4 lets noise from 0.6 up show, at full strength
// by 0.88. Adding 0.08 to d.y keeps the cloud plane's coordinates bounded near the horizon. Fog
// weighs 0.8 at the horizon and falls off fast: at d.y = 0.2 it is 0.8^10 * 0.8, about 0.09.
const char* const skyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform vec4 uClouds; // cover 0..1, drift x, drift z, brightness
uniform sampler2D uNoise;
vec3 toneMap(vec3 c) {
    // On the brightest channel, so a bright colour keeps its hue.
    float m = max(max(c.r, c.g), c.b);
    if (m <= 0.8) return c;
    float over = m - 0.8;
    return c * ((0.8 + over / (1.0 + over / 0.2)) / m);
}
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    float s = dot(d, -uSunDir);
    if (uClouds.x > 0.0 && d.y > 0.01) {
        // A cloud layer seen from below: the noise on a plane, thinning toward the horizon.
        vec2 p = d.xz / (d.y + 0.08) * 0.18 + uClouds.yz;
        float n = texture(uNoise, p).a;
        float cover = smoothstep(1.0 - uClouds.x, 1.0 - uClouds.x + 0.28, n) * smoothstep(0.01, 0.22, d.y);
        vec3 lit = mix(uHorizon, vec3(1.0), 0.55) * uClouds.w;
        vec3 shade = mix(lit * 0.72, lit, smoothstep(0.55, 0.95, n));
        shade += uSunColor * pow(max(s, 0.0), 6.0) * 0.25;
        c = mix(c, shade, cover * 0.9);
        s -= cover * 0.01; // clouds dim the sun behind them
    }
    c += uSunColor * (smoothstep(uSunSize - 0.0003, uSunSize, s) + pow(max(s, 0.0), 48.0) * 0.2 + pow(max(s, 0.0), 6.0) * 0.06);
    if (uFog.x > 0.5) c = mix(c, uFogColor, pow(1.0 - abs(d.y), 10.0) * 0.8);
    fragColor = vec4(toneMap(c), 1.0);
}
)";

// Spreads a quad around the particle's centre along uRight and uUp, so it faces the camera when
// those are the camera's axes. The size is halved because corners reach out both ways: with
// corners at -1 and 1, a size of 2 gives a quad 2 units wide.
const char* const particleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 w = aPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aPosSize.w * 0.5);
    vUv = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The falloff goes into alpha alone and the colour is not multiplied by it, so blending has to
// weight the colour by source alpha.
const char* const particleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = smoothstep(1.0, 0.15, length(vUv));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Maps pixels to clip space: on a screen 1920 wide, x = 960 becomes 0. The y axis is not flipped,
// so y = 0 is the bottom edge. uScreen must not be zero in either component.
const char* const overlayVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour multiply, alpha included, so a white texture leaves the plain vertex
// colour.
const char* const overlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

} // namespace zd::shaders
