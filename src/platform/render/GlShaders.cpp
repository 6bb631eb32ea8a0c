#include "platform/render/GlShaders.h"

namespace zd::shaders {

const char* const litVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // Inverse-transpose of rotation*scale without inverting: M * S^-2.
    mat3 m = mat3(aModel);
    vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    vColor = aColor;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

const char* const litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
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
        float f = uFog.y < 0.5 ? clamp((dist - uFog.z) / max(uFog.w - uFog.z, 1e-3), 0.0, 1.0)
                               : 1.0 - exp(-uFog.z * dist);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, alpha);
}
)";

const char* const depthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* const depthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const skyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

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
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    float s = dot(d, -uSunDir);
    c += uSunColor * (smoothstep(uSunSize - 0.0003, uSunSize, s) + pow(max(s, 0.0), 48.0) * 0.2);
    if (uFog.x > 0.5) c = mix(c, uFogColor, pow(1.0 - abs(d.y), 10.0) * 0.8);
    fragColor = vec4(c, 1.0);
}
)";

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

const char* const particleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = smoothstep(1.0, 0.15, length(vUv));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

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

const char* const overlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

} // namespace zd::shaders
