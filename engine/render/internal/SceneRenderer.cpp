/*
 * Draws the world for one frame: instanced meshes, a shadow map for the first light, the sky and
 * the particles, then has PostProcessor finish the picture. Render drives it all. Collect turns
 * renderers into drawables once; for the shadow map and then for each camera, Gather culls and
 * sorts them into batches, UploadBatches sends the instance data and DrawBatches draws it. These
 * share _items, _batches and _instanceData, which each Gather overwrites, so one pass must be
 * drawn before the next is gathered. Render sets the light's direction, colour and shadow strength
 * before the cameras, because the lit and sky passes read them.
 */
#include "engine/render/internal/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/PostProcessor.h"
#include "engine/render/internal/ShaderSources.h"
#include "engine/render/internal/VertexLayout.h"

namespace Engine {

namespace {

// Floats per particle in the instance buffer.
constexpr int ParticleFloats = 9;

// Sixteen bits of shadow depth resolve 2.5 mm over the light's 160 m box, finer than its bias: 24 bits
// took twice the memory (a software driver keeps the map in the heap) for a difference no one sees.
constexpr GLenum ShadowDepthFormat = GL_DEPTH_COMPONENT16;
// Used for the memory count, so it must change together with the format: a 2048 square map is 2048
// * 2048 * 2 bytes, 8 MB.
constexpr int64_t ShadowTexelBytes = 2;

// Colours are authored as they look on screen; lighting and blending work on linear values.
float ToLinear(float c) {
    // A power of 2.2 approximates the sRGB curve: 0.5 becomes about 0.218. Zero and below give 0,
    // as pow of a negative base would not be a number here.
    return c <= 0 ? 0 : std::pow(c, 2.2f);
}
Vector3 Linear(const Color& c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

using Planes = std::array<Vector4, 6>;

// Takes the planes from the matrix itself. A point is inside when -w <= x <= w, so row 3 plus row
// 0 is the left plane and row 3 minus row 0 the right, and likewise for y and z. glm stores
// columns first, hence m[column][row].
Planes FrustumPlanes(const Matrix4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Planes p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Dividing by the normal's length makes the plane equation give distances in world units,
    // which SphereVisible compares with a radius.
    for (Vector4& plane : p) plane /= glm::length(Vector3(plane));
    return p;
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -2 a radius of 1.5 is
// out and 2.5 stays. A sphere near a corner may pass without being in view, which costs a draw but
// loses nothing visible.
bool SphereVisible(const Planes& planes, const Vector3& center, float radius) {
    for (const Vector4& p : planes) {
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    }
    return true;
}

// Where the sky draws its sun: the material's own place when it sets one, else towards the light.
Vector3 SunDirection(const Material& sky, const Vector3& towardsLight) {
    if (!sky.HasFloat(Shader::SunAzimuth) || !sky.HasFloat(Shader::SunElevation)) return towardsLight;
    // Angles are in degrees, with azimuth turning from +Z towards +X: 0 and 0 give (0, 0, 1),
    // azimuth 90 gives (1, 0, 0), and elevation 90 points straight up.
    float azimuth = glm::radians(sky.GetFloat(Shader::SunAzimuth));
    float elevation = glm::radians(sky.GetFloat(Shader::SunElevation));
    return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
            std::cos(elevation) * std::cos(azimuth)};
}

// The last colour converted and its linear value.
class LinearColors {
public:
    // Remembers one colour, so it saves the pow calls when equal colours follow each other. _has
    // keeps the default _color from matching before anything is converted.
    Vector3 operator()(const Color& c) {
        if (!_has || !(c == _color)) {
            _color = c;
            _linear = Linear(c);
            _has = true;
        }
        return _linear;
    }

private:
    Color _color;
    Vector3 _linear{0};
    bool _has = false;
};

// The inverse pose puts a point 5 units ahead at z = 5; GL's eye space looks down -Z, so the flip
// makes it -5. The mirroring also reverses the winding of triangles.
Matrix4 LookFrom(const Vector3& position, const Quaternion& rotation) {
    Matrix4 pose = glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation);
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

}  // namespace

SceneRenderer::SceneRenderer(RenderSystem& system)
    : _system(system),
      _post(std::make_unique<PostProcessor>()),
      _lit("lit", ShaderSources::LitVertex, ShaderSources::LitFragment),
      _sky("sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment),
      _particle("particle", ShaderSources::ParticleVertex, ShaderSources::ParticleFragment),
      _shadow("shadow", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment) {
    _white = Texture::Solid(Color::White());
    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_emptyVao);

    glGenVertexArrays(1, &_particleVao);
    glBindVertexArray(_particleVao);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &_particleQuad);
    glBindBuffer(GL_ARRAY_BUFFER, _particleQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    // Per particle: centre and size, colour, rotation.
    for (GLuint slot = 1; slot <= 3; ++slot) {
        glEnableVertexAttribArray(slot);
        // Slot 1 starts at byte 0, slot 2 at 16 and slot 3 at 32, in 36 bytes per particle. The
        // pointers stay tied to _particleVbo, bound above, so DrawParticles can refill it without
        // setting them again.
        glVertexAttribPointer(slot, slot == 3 ? 1 : 4, GL_FLOAT, GL_FALSE, ParticleFloats * sizeof(float),
                              reinterpret_cast<void*>((slot - 1) * 4 * sizeof(float)));
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);

    // Shadow samplers need a depth texture bound even when nothing casts shadows.
    glGenTextures(1, &_dummyShadow);
    glBindTexture(GL_TEXTURE_2D, _dummyShadow);
    glTexStorage2D(GL_TEXTURE_2D, 1, ShadowDepthFormat, 1, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteBuffers(1, &_particleQuad);
    glDeleteBuffers(1, &_particleVbo);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteTextures(1, &_dummyShadow);
    FreeShadowMap();
}

// Also called before a map exists: size 0 takes nothing off the count, and zeroing the fields
// keeps a second call from taking the bytes off again.
void SceneRenderer::FreeShadowMap() {
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    _shadowFbo = _shadowMap = 0;
    GpuMemory::Add(GpuMemory::Kind::RenderTarget, -int64_t{_shadowSize} * _shadowSize * ShadowTexelBytes);
    _shadowSize = 0;
}

// Reduces each mesh renderer to bounds, key and packed instance data once a frame, so that the
// shadow pass and each camera work from flat data. The keys hold plain pointers, so meshes and
// textures must stay alive until the frame is drawn.
void SceneRenderer::Collect() {
    auto started = std::chrono::steady_clock::now();
    _drawables.clear();
    // Neighbouring renderers mostly share their colours (one enemy's parts, one material).
    LinearColors base, emission;
    for (Renderer* registered : _system.Renderers()) {
        auto* renderer = dynamic_cast<MeshRenderer*>(registered);
        if (!renderer) continue;
        const Mesh* mesh = renderer->DrawnMesh();
        if (!mesh || mesh->IndexCount() == 0) continue;
        const Transform& tr = renderer->GetTransform();
        Vector3 meshScale = renderer->MeshScale();
        Matrix4 model = tr.LocalToWorldMatrix();
        if (meshScale != Vector3(1)) model = model * glm::scale(Matrix4(1), meshScale);
        Vector3 scale = tr.LossyScale() * meshScale;

        Drawable& d = _drawables.emplace_back();
        d.key.mesh = mesh;
        d.castShadows = renderer->castShadows;
        d.center = Vector3(model * Vector4(mesh->BoundsCenter(), 1));
        // The largest axis keeps the sphere around the mesh under uneven scale, and abs allows for
        // mirroring: a radius of 0.5 scaled by (1, -3, 2) becomes 1.5.
        d.radius = mesh->BoundsRadius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const Material* material = renderer->SharedMaterial().get();
        const MaterialPropertyBlock& block = renderer->PropertyBlock();
        // The renderer's own property block wins over its shared material; the fallback serves
        // when neither sets the colour.
        auto color = [&](int32_t id, const Color& fallback) {
            if (block.HasColor(id)) return block.GetColor(id);
            if (material && material->HasColor(id)) return material->GetColor(id);
            return fallback;
        };
        auto texture = [&](int32_t id) -> const Texture* {
            if (auto t = block.GetTexture(id)) return t.get();
            if (material) {
                if (auto t = material->GetTexture(id)) return t.get();
            }
            return nullptr;
        };
        d.key.mainTex = texture(Shader::MainTex);
        // A mesh may bring its own picture, used when neither block nor material has one. If that
        // is null too, DrawBatches binds white.
        if (!d.key.mainTex) d.key.mainTex = mesh->texture.get();
        d.key.emissionMap = texture(Shader::EmissionMap);
        d.key.unlit = material && material->ShaderName() == "Unlit";
        const Color b = color(Shader::BaseColor, Color::White());
        const Vector3 linear = base(b), glow = emission(color(Shader::EmissionColor, Color::Black()));
        const float* m = &model[0][0];
        std::copy_n(m, 16, d.instance.begin());
        // With the matrix this makes the six vec4s that DrawBatches reads: four columns, base
        // colour with alpha, then emission padded with 1.
        const float colors[] = {linear.x, linear.y, linear.z, b.a, glow.x, glow.y, glow.z, 1};
        std::copy(std::begin(colors), std::end(colors), d.instance.begin() + 16);
    }
    _stats.prepareSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Culls, sorts and packs the drawables for one view, so that equal keys lie side by side and
// become one batch. A batch holds its key, the index of its first instance and a count: items
// keyed A, A, B give {A, 0, 2} and {B, 2, 1}.
void SceneRenderer::Gather(const Matrix4& viewProj, bool castersOnly) {
    auto started = std::chrono::steady_clock::now();
    Planes planes = FrustumPlanes(viewProj);
    _items.clear();
    for (size_t i = 0; i < _drawables.size(); ++i) {
        const Drawable& d = _drawables[i];
        if (castersOnly && !d.castShadows) continue;
        if (!SphereVisible(planes, d.center, d.radius)) continue;
        // The depth pass reads the model matrix alone: its batches go by mesh.
        _items.push_back({castersOnly ? BatchKey{d.key.mesh, nullptr, nullptr, false} : d.key, i});
    }
    // Items are small keys into the drawables: sorting moves them, and the data is packed once after.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.key.unlit, a.key.mesh, a.key.mainTex, a.key.emissionMap) <
               std::tie(b.key.unlit, b.key.mesh, b.key.mainTex, b.key.emissionMap);
    });
    _batches.clear();
    _instanceData.resize(_items.size() * InstanceFloats);
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
        const Item& it = _items[static_cast<size_t>(i)];
        // Packed in sorted order, so that an item's index is also its instance's place in the
        // buffer.
        std::copy_n(_drawables[it.drawable].instance.begin(), InstanceFloats,
                    &_instanceData[static_cast<size_t>(i) * InstanceFloats]);
        if (!_batches.empty() && _batches.back().key == it.key) {
            ++_batches.back().count;
            continue;
        }
        _batches.push_back({it.key, i, 1});
    }
    _stats.prepareSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void SceneRenderer::UploadBatches() {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    size_t bytes = _instanceData.size() * sizeof(float);
    // Grown rarely and refilled in place: a fresh buffer every frame costs the driver more than the copy.
    if (bytes > _instanceCapacity) {
        // Half as much again, and at least 64 KB: 100,000 bytes reserve 150,000, and the next
        // growth waits until a pass needs more than that.
        _instanceCapacity = std::max<size_t>(bytes * 3 / 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceData.data());
}

// Draws what the last Gather and UploadBatches prepared. The program must already be in use with
// its view uniforms set; without `textured`, the texture units and uUnlit are left alone.
void SceneRenderer::DrawBatches(GlProgram& program, bool textured) {
    const GLsizei stride = InstanceFloats * sizeof(float);
    for (const Batch& b : _batches) {
        glBindVertexArray(b.key.mesh->GpuVertexArray());
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // OpenGL ES 3.0 draws have no base instance, so each batch points the instance attributes
        // at its own first instance. The pointers are kept in the mesh's array object, which may
        // hold those of an earlier batch, so they are set for each draw.
        size_t offset = static_cast<size_t>(b.first) * stride;
        for (GLuint k = 0; k < 6; ++k) {
            GLuint slot = VertexLayout::Model + k;
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset + k * 16));
            glVertexAttribDivisor(slot, 1);
        }
        if (textured) {
            program.Set("uUnlit", b.key.unlit ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, (b.key.mainTex ? b.key.mainTex : _white.get())->GpuHandle());
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, (b.key.emissionMap ? b.key.emissionMap : _white.get())->GpuHandle());
        }
        glDrawElementsInstanced(GL_TRIANGLES, b.key.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, b.count);
        ++_stats.drawCalls;
        // Triangles of one copy times the copies: 36 indices and 10 instances add 120.
        _stats.triangles += b.key.mesh->IndexCount() / 3 * b.count;
    }
    glBindVertexArray(0);
}

void SceneRenderer::ShadowPass(const Camera& camera, const Vector3& lightForward) {
    const RenderPipelineAsset& pipeline = *_system.Pipeline();
    int size = std::clamp(pipeline.shadowResolution, 256, 4096);
    // Storage from glTexStorage2D cannot be resized, so a new resolution means a new texture; an
    // unchanged one keeps the map.
    if (size != _shadowSize) {
        FreeShadowMap();
        glGenTextures(1, &_shadowMap);
        glBindTexture(GL_TEXTURE_2D, _shadowMap);
        glTexStorage2D(GL_TEXTURE_2D, 1, ShadowDepthFormat, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &_shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        _shadowSize = size;
        GpuMemory::Add(GpuMemory::Kind::RenderTarget, int64_t{size} * size * ShadowTexelBytes);
    }
    // An orthographic box over the part of the view nearest the camera.
    float distance = std::max(5.0f, pipeline.shadowDistance);
    const Transform& ct = camera.GetTransform();
    // With a shadow distance of 40 the box is centred 16 ahead of the camera and reaches 24 to
    // each side. The light's eye stands 80 back and sees as far as 160, which puts the centre
    // midway in depth.
    Vector3 focus = ct.Position() + ct.Forward() * (distance * 0.4f);
    float half = distance * 0.6f;
    // Up cannot serve when the light runs nearly parallel to it, within about 8 degrees of
    // vertical, because the sideways axis would vanish.
    Quaternion rotation =
        Math::LookRotation(lightForward, std::abs(lightForward.y) > 0.99f ? Math::Forward : Math::Up);
    Matrix4 view = LookFrom(focus - lightForward * (distance * 2), rotation);
    Matrix4 proj = glm::ortho(-half, half, -half, half, 0.1f, distance * 4);
    Matrix4 lightViewProj = proj * view;
    // Casters are culled against the light's box and not the camera's view: something out of sight
    // can still throw a shadow into it.
    Gather(lightViewProj, true);
    UploadBatches();
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more so on steep faces, to keep lit surfaces
    // from shadowing themselves.
    glPolygonOffset(2.0f, 4.0f);
    GlProgram& shadow = _shadow.Get();
    shadow.Use();
    shadow.Set("uViewProj", lightViewProj);
    DrawBatches(shadow, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Clip coordinates run from -1 to 1, texture coordinates and stored depth from 0 to 1. Halving
    // and then adding 0.5 takes -1 to 0 and leaves 1 at 1.
    Matrix4 bias = glm::translate(Matrix4(1), Vector3(0.5f)) * glm::scale(Matrix4(1), Vector3(0.5f));
    _shadowMatrix = bias * lightViewProj;
}

// Leaves the lit program in use for the DrawBatches that follows. The units given here must match
// the ones bound there, 0 for the main texture and 1 for emission; the shadow map on unit 2 is
// bound below.
void SceneRenderer::SetLitUniforms(const Camera& camera, const Matrix4& viewProj) {
    const RenderEnvironment& env = _system.Environment();
    GlProgram& p = _lit;
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uShadowMatrix", _shadowMatrix);
    p.Set("uMainTex", 0);
    p.Set("uEmissionMap", 1);
    p.Set("uShadowMap", 2);
    p.Set("uLightDir", _lightDir);
    p.Set("uLightColor", _lightColor);
    float k = env.ambientIntensity;
    // A Sky material gives the ambient light its own three colours, so that the light follows the
    // sky. Otherwise one flat colour is used, dimmed to 0.6 for the ground.
    if (env.skybox && env.skybox->ShaderName() == "Sky") {
        p.Set("uSkyAmbient", Linear(env.skybox->GetColor(Shader::TopColor)) * k);
        p.Set("uEquatorAmbient", Linear(env.skybox->GetColor(Shader::HorizonColor)) * k);
        p.Set("uGroundAmbient", Linear(env.skybox->GetColor(Shader::BottomColor)) * k);
    } else {
        Vector3 ambient = Linear(env.ambientLight) * k;
        p.Set("uSkyAmbient", ambient);
        p.Set("uEquatorAmbient", ambient);
        p.Set("uGroundAmbient", ambient * 0.6f);
    }
    p.Set("uCameraPos", camera.GetTransform().Position());
    p.Set("uFogColor", Linear(env.fogColor));
    p.Set("uFog", Vector4(env.fog ? static_cast<float>(env.fogMode) : 0.0f, env.fogDensity,
                          env.fogStartDistance, env.fogEndDistance));
    p.Set("uShadowStrength", _shadowStrength);
    // One texel in texture coordinates, 1/2048 for a 2048 map. Before a map has been made the size
    // is 0, and the test avoids dividing by it.
    p.Set("uShadowTexel", _shadowSize > 0 ? 1.0f / static_cast<float>(_shadowSize) : 0.0f);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _shadowStrength > 0 ? _shadowMap : _dummyShadow);
}

// Needs a skybox in the environment, which Render checks before the call.
void SceneRenderer::DrawSky(const Camera& camera, const Matrix4& viewProj) {
    const RenderEnvironment& env = _system.Environment();
    const Material& sky = *env.skybox;
    GlProgram& program = _sky;
    program.Use();
    program.Set("uInverseViewProj", glm::inverse(viewProj));
    program.Set("uCameraPos", camera.GetTransform().Position());
    program.Set("uTop", Linear(sky.GetColor(Shader::TopColor)));
    program.Set("uHorizon", Linear(sky.GetColor(Shader::HorizonColor)));
    program.Set("uBottom", Linear(sky.GetColor(Shader::BottomColor)));
    program.Set("uExponent",
                sky.HasFloat(Shader::Exponent) ? std::max(0.05f, sky.GetFloat(Shader::Exponent)) : 1.6f);
    program.Set("uSunDir", SunDirection(sky, _lightDir));
    program.Set("uSunColor",
                sky.HasColor(Shader::SunColor) ? Linear(sky.GetColor(Shader::SunColor)) : _lightColor);
    // The sun's size is an angle in degrees sent as its cosine, the form a dot product of two
    // directions takes: 0 gives 1 and the limit of 30 gives about 0.866.
    program.Set("uSun",
                Vector2(std::cos(glm::radians(std::clamp(sky.GetFloat(Shader::SunSize), 0.0f, 30.0f))),
                        sky.GetFloat(Shader::SunGlow)));
    program.Set("uFogColor", Linear(env.fogColor));
    program.Set("uFogBand", env.fog ? 0.85f : 0.0f);
    // Clouds drift with the game's clock, so that a paused game holds them still; wrapped to keep
    // the noise precise.
    float drift = static_cast<float>(std::fmod(Time::Now() * sky.GetFloat(Shader::CloudSpeed), 1000.0));
    program.Set("uCloud", Vector4(std::clamp(sky.GetFloat(Shader::CloudCover), 0.0f, 1.0f),
                                  std::max(0.01f, sky.GetFloat(Shader::CloudScale)), drift, drift * 0.3f));
    program.Set("uCloudLit", Linear(sky.GetColor(Shader::CloudColor)));
    program.Set("uCloudShade", Linear(sky.GetColor(Shader::CloudShade)));
    // Drawn after the opaque scene at the far plane: only the pixels nothing covers pay for the clouds.
    glEnable(GL_DEPTH_TEST);
    // The sky at the far plane has the same depth, 1, as a cleared pixel, so a plain less-than
    // test would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawParticles(const Camera& camera, const Matrix4& viewProj) {
    // One draw per blend and picture: effects share a handful of pictures, so the draws stay few.
    _particleGroups.clear();
    for (ParticleSystem* system : _system.ParticleSystems()) {
        if (!system->Particles().empty()) _particleGroups.push_back(system);
    }
    std::stable_sort(_particleGroups.begin(), _particleGroups.end(),
                     [](const ParticleSystem* a, const ParticleSystem* b) {
                         // Alpha before additive, so that glows sit over smoke and chips.
                         if (a->blendMode != b->blendMode) return a->blendMode == ParticleBlend::Alpha;
                         // Pointer order means nothing beyond bringing equal textures together;
                         // systems without a texture form a group as well.
                         return a->texture.get() < b->texture.get();
                     });
    if (_particleGroups.empty()) return;
    const RenderEnvironment& env = _system.Environment();
    const Transform& ct = camera.GetTransform();
    GlProgram& program = _particle;
    program.Use();
    program.Set("uViewProj", viewProj);
    program.Set("uRight", ct.Right());
    program.Set("uUp", ct.Up());
    program.Set("uCameraPos", ct.Position());
    program.Set("uFog", Vector4(env.fog ? static_cast<float>(env.fogMode) : 0.0f, env.fogDensity,
                                env.fogStartDistance, env.fogEndDistance));
    program.Set("uMainTex", 0);
    glEnable(GL_BLEND);
    // Depth is still tested, so solid things hide particles, but it is not written, or a near
    // particle would cut out those behind it that are drawn later.
    glDepthMask(GL_FALSE);
    glBindVertexArray(_particleVao);
    for (size_t first = 0; first < _particleGroups.size();) {
        const ParticleBlend blend = _particleGroups[first]->blendMode;
        const Texture* texture = _particleGroups[first]->texture.get();
        _particleData.clear();
        size_t end = first;
        for (; end < _particleGroups.size() && _particleGroups[end]->blendMode == blend &&
               _particleGroups[end]->texture.get() == texture;
             ++end) {
            const ParticleSystem& system = *_particleGroups[end];
            const Transform& tr = system.GetTransform();
            bool local = system.simulationSpace == SimulationSpace::Local;
            for (const ParticleSystem::Particle& p : system.Particles()) {
                // Local particles follow their transform and are placed now; the others already
                // hold world positions.
                Vector3 pos = local ? tr.TransformPoint(p.position) : p.position;
                Color c = system.ColorOf(p);
                Vector3 rgb = Linear(c) * system.intensity;
                _particleData.insert(_particleData.end(), {pos.x, pos.y, pos.z, system.SizeOf(p), rgb.x,
                                                           rgb.y, rgb.z, c.a, p.rotation});
            }
        }
        first = end;
        int count = static_cast<int>(_particleData.size() / ParticleFloats);
        _stats.particles += count;
        glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
        // A new store for each group lets the driver keep the last one for a draw still under way
        // instead of waiting for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)),
                     _particleData.data(), GL_STREAM_DRAW);
        program.Set("uAdditive", blend == ParticleBlend::Additive ? 1.0f : 0.0f);
        program.Set("uTextured", texture ? 1.0f : 0.0f);
        (texture ? texture : _white.get())->Bind(0);
        if (blend == ParticleBlend::Additive) {
            glBlendFunc(GL_ONE, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
        ++_stats.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

FrameStats SceneRenderer::Render(int width, int height) {
    _stats = FrameStats{};
    // A copy, so that sorting does not reorder the system's own list. Lower depths draw first and
    // equal ones keep their order.
    std::vector<Camera*> cameras = _system.Cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const RenderEnvironment& env = _system.Environment();
    if (cameras.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // This goes straight to the screen with no composite after it, so the colour is not made
        // linear.
        glClearColor(env.fogColor.r, env.fogColor.g, env.fogColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return _stats;
    }
    RenderPipelineAsset pipeline = _system.Pipeline() ? *_system.Pipeline() : RenderPipelineAsset{};
    Collect();

    const Light* light = _system.Lights().empty() ? nullptr : _system.Lights().front();
    // Without a light the direction is straight down, which gives normalize a length to divide by,
    // and the black light colour adds nothing. _lightDir is reversed: it points towards the light.
    Vector3 lightForward = light ? light->GetTransform().Forward() : Vector3(0, -1, 0);
    _lightDir = -glm::normalize(lightForward);
    _lightColor = light ? Linear(light->color) * light->intensity : Vector3(0);
    _shadowStrength = 0;
    // One map, fitted to the first camera, serves all of them. The strength stays 0 unless the
    // pass has run, and SetLitUniforms then binds the dummy texture.
    if (light && pipeline.shadows && light->shadows != LightShadows::None) {
        ShadowPass(*cameras.front(), glm::normalize(lightForward));
        _shadowStrength = light->shadowStrength;
    }

    // Comes after the shadow pass, which binds its own framebuffer and viewport; Begin binds the
    // scene's.
    _post->Begin(width, height, pipeline.renderScale, pipeline.msaaSamples);
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        Matrix4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
        bool sky =
            camera.clearFlags == CameraClearFlags::Skybox && env.skybox && env.skybox->ShaderName() == "Sky";
        // A later camera that clears depth draws over the earlier pictures however near their
        // objects were.
        GLbitfield clear = camera.clearFlags == CameraClearFlags::Nothing ? 0 : GL_DEPTH_BUFFER_BIT;
        // The first camera always starts from a clean picture.
        if (camera.clearFlags == CameraClearFlags::SolidColor || (i == 0 && !sky) ||
            (camera.clearFlags == CameraClearFlags::Skybox && !sky)) {
            Vector3 bg = Linear(camera.backgroundColor);
            glClearColor(bg.x, bg.y, bg.z, 1);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        glDepthMask(GL_TRUE);
        if (clear) glClear(clear);

        Gather(viewProj, false);
        // Counts camera passes alone: a renderer seen by two cameras counts twice, and shadow
        // casters are left out.
        _stats.renderers += static_cast<int>(_items.size());
        UploadBatches();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The world is left-handed, GL's eye space right-handed: outward faces arrive clockwise.
        glFrontFace(GL_CW);
        SetLitUniforms(camera, viewProj);
        DrawBatches(_lit, true);
        _stats.batches += static_cast<int>(_batches.size());
        glDisable(GL_CULL_FACE);
        // Particles come after the sky because they write no depth: a sky drawn later would cover
        // them.
        if (sky) DrawSky(camera, viewProj);
        DrawParticles(camera, viewProj);
    }

    // The effects run once on the combined picture, so the camera drawn last sets the switches for
    // all of them.
    const Camera& last = *cameras.back();
    PostProcessor::Settings post;
    post.postProcessing = last.renderPostProcessing;
    post.bloomIntensity = env.bloomIntensity;
    post.bloomThreshold = env.bloomThreshold;
    post.vignette = env.vignetteIntensity;
    post.toneMapping = env.toneMapping;
    post.fxaa = last.antialiasing == AntialiasingMode::FastApproximateAntialiasing;
    post.fxaaSpan = last.antialiasingQuality == AntialiasingQuality::Low      ? 4.0f
                    : last.antialiasingQuality == AntialiasingQuality::Medium ? 8.0f
                                                                              : 12.0f;
    _stats.drawCalls += _post->Finish(post);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, width, height);
    return _stats;
}

}  // namespace Engine
