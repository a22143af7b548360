/*
 * Holds the GLSL ES 3.00 programs of a frame as raw string constants: instanced lit geometry and
 * its shadow depth, sky, particles, then bloom, tone mapping and edge smoothing. Scene shaders
 * write linear colour that may exceed 1; the composite pass brings it into 0..1 and gamma-encodes
 * it, and the edge filter is made for that encoded result. Attribute locations, uniform names and
 * the varyings shared by a vertex and fragment pair are contracts, so a change to one side needs
 * the same change on the other. Each string opens with its #version directive directly after the
 * parenthesis, because GLSL ES 3.00 accepts nothing before it, not even a newline.
 */
#include "engine/render/internal/ShaderSources.h"

namespace Engine::ShaderSources {

// The mat4 at location 3 takes locations 3 to 6, so matrix, base and emission make the 24 floats
// of one instance, while 9 and 10 are further vertex inputs. Dividing the normal by the squared
// column lengths and then multiplying by the matrix leaves rotation times inverse scale: with a
// scale of 2 along x, a normal x of 1 becomes 1/4, then 1/2. That holds only for matrices without
// shear. The 1e-8 floor avoids dividing by zero when an axis is scaled flat. The result is not
// unit length, so the fragment shader normalizes it.
const char* const LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aBase;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aVertexColor;
layout(location = 10) in vec3 aVertexEmission;
uniform mat4 uViewProj;
// Four to a slot: a software rasterizer keeps every slot of every triangle until the frame is drawn.
out vec4 vWorldU;         // world position, u
out vec4 vNormalV;        // normal, v
out vec4 vBase;
out vec4 vEmissionR;      // the instance's emission, the vertex's red emission
out vec2 vVertexEmissionGB;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation times a scale, without a matrix inverse per vertex.
    vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz), dot(aModel[2].xyz, aModel[2].xyz));
    vNormalV = vec4(mat3(aModel) * (aNormal / max(s2, vec3(1e-8))), aUv.y);
    vWorldU = vec4(world.xyz, aUv.x);
    vBase = aBase * aVertexColor;
    vEmissionR = vec4(aEmission.rgb, aVertexEmission.r);
    vVertexEmissionGB = aVertexEmission.gb;
    gl_Position = uViewProj * world;
}
)";

// uShadowMatrix must already map into 0..1, since no bias is added here; points outside the map
// count as lit. Four comparison taps at 0.75 texel either side are averaged, so two blocked taps
// at strength 1 leave half the light. Shadow scales only the diffuse term, which wraps from 0
// facing away through 0.25 side-on to 1 facing the light. uLightDir points towards the light and
// must be unit length. The step cuts highlights on faces turned away. Unlit surfaces skip lighting
// but still take fog: linear fog from 10 to 50 gives 0.25 at distance 20.
const char* const LitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uEquatorAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uUnlit;
uniform mat4 uShadowMatrix;
in vec4 vWorldU;
in vec4 vNormalV;
in vec4 vBase;
in vec4 vEmissionR;
in vec2 vVertexEmissionGB;
out vec4 outColor;

float FogAmount(float d) {
    if (uFog.x < 0.5) return 0.0;
    if (uFog.x < 1.5) return clamp((d - uFog.z) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    float k = uFog.y * d;
    return 1.0 - exp(uFog.x < 2.5 ? -k : -k * k);
}

float ShadowLight() {
    if (uShadowStrength <= 0.0) return 1.0;
    // The shadow matrix is affine: taken per pixel it gives what interpolating it would.
    vec4 shadow = uShadowMatrix * vec4(vWorldU.xyz, 1.0);
    vec3 p = shadow.xyz / shadow.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i & 1) - 0.5, float(i >> 1) - 0.5) * uShadowTexel * 1.5;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z));
    }
    return mix(1.0, lit * 0.25, uShadowStrength);
}

void main() {
    vec3 world = vWorldU.xyz;
    vec2 uv = vec2(vWorldU.w, vNormalV.w);
    vec4 tex = texture(uMainTex, uv);
    // Pictures on quads (signs, symbols) are cut out where they are transparent; scene textures are opaque.
    if (tex.a < 0.5) discard;
    vec3 albedo = vBase.rgb * tex.rgb;
    vec3 emission = vEmissionR.rgb * texture(uEmissionMap, uv).rgb + vec3(vEmissionR.a, vVertexEmissionGB);
    vec3 color;
    if (uUnlit > 0.5) {
        color = albedo + emission;
    } else {
        vec3 n = normalize(vNormalV.xyz);
        vec3 v = normalize(uCameraPos - world);
        float ndl = dot(n, uLightDir);
        // Half-Lambert: the dark side keeps some shape instead of going flat black.
        float wrap = ndl * 0.5 + 0.5;
        float diffuse = wrap * wrap * ShadowLight();
        vec3 ambient = n.y >= 0.0 ? mix(uEquatorAmbient, uSkyAmbient, n.y) : mix(uEquatorAmbient, uGroundAmbient, -n.y);
        vec3 h = normalize(uLightDir + v);
        float specular = pow(max(dot(n, h), 0.0), 48.0) * 0.12 * step(0.0, ndl);
        // The rim leans to white so that a silhouette stands out even against a sky of its own colour.
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.35;
        vec3 rimColor = mix(uSkyAmbient, vec3(1.0), 0.6);
        color = albedo * (ambient * 0.6 + uLightColor * diffuse) + uLightColor * specular + rimColor * rim * 0.6 + emission;
    }
    color = mix(color, uFogColor, FogAmount(length(world - uCameraPos)));
    outColor = vec4(color, 1.0);
}
)";

// Position and model matrix keep the locations they have in the lit vertex shader, so the same
// vertex and instance layout can feed both passes. Moving either one means moving it in both
// shaders.
const char* const ShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

// The body is empty because the pass needs only depth, which the rasterizer writes by itself. With
// no texture lookup or discard, a caster shadows with its whole triangles.
const char* const ShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers
// the screen. Depth comes out as exactly 1, the far plane, so with depth testing on the comparison
// must accept equality for the sky to show over a cleared buffer.
const char* const SkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the camera through the pixel's unprojected far-plane point. With a disc
// cosine of 0.99 the sun reaches full strength at 0.9925, and its factor of 4 can push the colour
// past 1 for bloom to pick up. The octave weights sum to 1, so cloud noise stays comparable with
// the cover: 0.4 starts clouds at 0.6 and makes them dense at 0.7. Adding 0.1 to y keeps the plane
// hit finite near the horizon, where density also fades to zero. The 1e-4 guards the normalize
// when the sun is straight overhead.
const char* const SkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSun;  // cosine of the disc's radius, glow strength
uniform vec3 uFogColor;
uniform float uFogBand;
uniform vec4 uCloud;  // cover, feature scale, drift x, drift z
uniform vec3 uCloudLit;
uniform vec3 uCloudShade;
in vec2 vNdc;
out vec4 outColor;
float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, 1.0 - pow(1.0 - y, uExponent))
                          : mix(uHorizon, uBottom, 1.0 - pow(1.0 + y, uExponent * 3.0));
    float sun = max(dot(dir, uSunDir), 0.0);
    float disc = smoothstep(uSun.x, mix(uSun.x, 1.0, 0.25), sun);
    float glow = pow(sun, 12.0);
    color += uSunColor * (disc * 4.0 + glow * uSun.y);
    if (uCloud.x > 0.0 && y > 0.0) {
        // A layer overhead: the view ray meets a plane, whose three octaves of noise above a
        // threshold set by the cover make the clouds. Where the coarse octave grows towards the
        // sun, the cloud is in its own shade; the side facing the sun glows.
        vec2 p = dir.xz / (y + 0.1) * uCloud.y + uCloud.zw;
        float coarse = noise(p);
        float n = coarse * 0.55 + noise(p * 2.3 + 7.3) * 0.3 + noise(p * 5.1 + 3.1) * 0.15;
        float edge = 1.0 - uCloud.x;
        float density = smoothstep(edge, edge + 0.1, n) * smoothstep(0.0, 0.08, y);
        float shade = clamp((noise(p + normalize(uSunDir.xz + 1e-4) * 0.3) - coarse) * 4.0 + 0.45, 0.0, 1.0);
        vec3 cloud = mix(uCloudLit, uCloudShade, max(shade, smoothstep(edge + 0.15, edge + 0.4, n) * 0.6));
        cloud += uSunColor * (glow * 0.4 + pow(sun, 60.0) * 1.2);
        color = mix(color, cloud, density);
    }
    // Distant fogged ground melts into the sky at the horizon.
    color = mix(color, uFogColor, uFogBand * pow(1.0 - abs(y), 12.0));
    outColor = vec4(color, 1.0);
}
)";

// Corners run from -1 to 1, so half of aCenter.w makes the size the full width of the quad. The
// corner is turned in the camera's right/up plane but passed on unturned, so the picture rotates
// with the quad. Fog is measured once at the centre and lowers alpha instead of mixing in the fog
// colour, which lets additive particles fade out too.
const char* const ParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenter;  // xyz, size
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPos;
uniform vec4 uFog;
out vec2 vCorner;
out vec4 vColor;
void main() {
    float c = cos(aRotation), s = sin(aRotation);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world = aCenter.xyz + (uRight * corner.x + uUp * corner.y) * (aCenter.w * 0.5);
    float d = length(aCenter.xyz - uCameraPos);
    float fog = uFog.x < 0.5 ? 0.0 : (uFog.x < 1.5 ? clamp((d - uFog.z) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0)
                                                  : 1.0 - exp(-uFog.y * d));
    vCorner = aCorner;
    vColor = vec4(aColor.rgb, aColor.a * (1.0 - fog));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Additive output is already multiplied by its alpha and suits adding to the target; the other
// branch leaves colour unmultiplied, for ordinary source-alpha blending. Alpha is capped at 1
// there because a float target would not clamp it, and one minus alpha would turn negative. Nearly
// invisible pixels are dropped before blending.
const char* const ParticleFragment = R"(#version 300 es
precision mediump float;
uniform float uAdditive;
uniform float uTextured;
uniform sampler2D uMainTex;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec3 rgb = vColor.rgb;
    float a;
    if (uTextured > 0.5) {
        vec4 texel = texture(uMainTex, vCorner * 0.5 + 0.5);
        rgb *= texel.rgb;
        a = vColor.a * texel.a;
    } else {
        float r = length(vCorner);
        float glow = smoothstep(1.0, 0.0, r);
        a = vColor.a * (glow * glow + smoothstep(0.35, 0.0, r) * 0.6);
    }
    if (a <= 0.002) discard;
    outColor = uAdditive > 0.5 ? vec4(rgb * a, 1.0) : vec4(rgb, min(a, 1.0));
}
)";

// One oversized triangle from the vertex id alone: uv reaches 2 at the far corners, so the visible
// part spans exactly 0..1. Draw three vertices with no attributes.
const char* const FullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The prefilter's knee at threshold 1 passes nothing at brightness 0.5, an eighth of the colour at
// 1 and half of it at 2. Capping at 32 keeps a few extreme pixels from flooding the blur. The tap
// weights add up to 8 going down and 12 going up, matching the divisors, so neither step changes
// overall brightness. Any uPass other than 0 or 1 runs the upsampling.
const char* const BloomFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform int uPass;  // 0 keeps what is bright, 1 halves, 2 doubles
in vec2 vUv;
out vec4 outColor;
vec3 Tap(vec2 offset) {
    return texture(uSource, vUv + uTexel * offset).rgb;
}
vec3 Prefilter() {
    vec3 c = Tap(vec2(-0.5, -0.5)) + Tap(vec2(0.5, -0.5)) + Tap(vec2(-0.5, 0.5)) + Tap(vec2(0.5, 0.5));
    c = min(c * 0.25, vec3(32.0));
    float bright = max(c.r, max(c.g, c.b));
    // A soft knee, so that the glow fades in instead of switching on.
    float knee = uThreshold * 0.5;
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float contribution = max(soft, bright - uThreshold) / max(bright, 1e-4);
    return c * contribution;
}
vec3 Down() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += Tap(vec2(-1.0, -1.0));
    c += Tap(vec2(1.0, -1.0));
    c += Tap(vec2(-1.0, 1.0));
    c += Tap(vec2(1.0, 1.0));
    return c / 8.0;
}
vec3 Up() {
    vec3 c = Tap(vec2(-2.0, 0.0)) + Tap(vec2(2.0, 0.0)) + Tap(vec2(0.0, -2.0)) + Tap(vec2(0.0, 2.0));
    c += (Tap(vec2(-1.0, -1.0)) + Tap(vec2(1.0, -1.0)) + Tap(vec2(-1.0, 1.0)) + Tap(vec2(1.0, 1.0))) * 2.0;
    return c / 12.0;
}
void main() {
    outColor = vec4(uPass == 0 ? Prefilter() : uPass == 1 ? Down() : Up(), 1.0);
}
)";

// The order matters: bloom is added to linear light before the curve compresses it, and gamma
// comes last, so the target must not apply sRGB encoding again. With tone mapping on, an input of
// 1 is scaled to 0.8 and leaves the curve near 0.75. The vignette starts only away from the centre
// and reaches full strength in the corners, where the scaled squared distance is 1.1. At zero
// intensity the bloom texture is not sampled.
const char* const CompositeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uToneMapping;
uniform float uVignette;
in vec2 vUv;
out vec4 outColor;
vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uToneMapping > 0.5) c = Aces(c * 0.8);
    c = clamp(c, 0.0, 1.0);
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.2, 0.85, dot(d, d) * 2.2);
    c = pow(c, vec3(1.0 / 2.2));
    outColor = vec4(c, dot(c, vec3(0.299, 0.587, 0.114)));
}
)";

// Blurs along an edge, never across it: dir is perpendicular to the brightness gradient. If the
// two taps at lower v have luma 1 and the others 0, dir is (-2, 0); reduce is 0.0625, so it scales
// to -32 and is clamped to uSpanMax texels. In flat areas dir is zero and the pixel stays as it
// was. The wider average b is kept unless its luma leaves the range of the neighbourhood, a sign
// that it reached past the edge; then the narrower a is used.
const char* const FxaaFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uSpanMax;
in vec2 vUv;
out vec4 outColor;
void main() {
    vec3 luma = vec3(0.299, 0.587, 0.114);
    vec3 rgbM = texture(uSource, vUv).rgb;
    float lNW = dot(texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb, luma);
    float lNE = dot(texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb, luma);
    float lSW = dot(texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb, luma);
    float lSE = dot(texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb, luma);
    float lM = dot(rgbM, luma);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-uSpanMax), vec2(uSpanMax)) * uTexel;
    vec3 a = 0.5 * (texture(uSource, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uSource, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uSource, vUv - dir * 0.5).rgb + texture(uSource, vUv + dir * 0.5).rgb);
    float lB = dot(b, luma);
    outColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace Engine::ShaderSources
