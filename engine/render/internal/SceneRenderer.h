#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlProgram.h"
#include "engine/render/internal/LazyProgram.h"

namespace Engine {

class Camera;
class Mesh;
class PostProcessor;
class RenderSystem;
class ParticleSystem;
class Texture;

// The GL side of a frame: shadow map, instanced opaque batches, sky, particles, then the post passes.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderSystem& system);
    ~SceneRenderer();

    FrameStats Render(int width, int height);

private:
    // Per instance: model matrix, base colour, emission colour (linear).
    static constexpr size_t InstanceFloats = 24;
    // What instances must share to be drawn together.
    struct BatchKey {
        const Mesh* mesh;
        const Texture* mainTex;
        const Texture* emissionMap;
        bool unlit;
        bool operator==(const BatchKey&) const = default;
    };
    // A renderer as every pass of this frame sees it: read once, culled per pass.
    struct Drawable {
        BatchKey key;
        bool castShadows;
        Vector3 center;
        float radius;
        std::array<float, InstanceFloats> instance;
    };
    // One renderer's share of an instanced draw.
    struct Item {
        BatchKey key;
        size_t drawable;
    };
    struct Batch {
        BatchKey key;
        int first, count;
    };

    void Collect();
    void Gather(const Matrix4& viewProj, bool castersOnly);
    void UploadBatches();
    void DrawBatches(GlProgram& program, bool textured);
    void ShadowPass(const Camera& camera, const Vector3& lightForward);
    void FreeShadowMap();
    void DrawSky(const Camera& camera, const Matrix4& viewProj);
    void DrawParticles(const Camera& camera, const Matrix4& viewProj);
    void SetLitUniforms(const Camera& camera, const Matrix4& viewProj);

    RenderSystem& _system;
    std::unique_ptr<PostProcessor> _post;
    // Every level draws lit parts, a sky and particles: those programs are made at once, so that the
    // first throw does not wait for a compiler; only a quality with shadows needs the shadow program.
    GlProgram _lit, _sky, _particle;
    LazyProgram _shadow;
    unsigned _instanceVbo = 0, _particleVao = 0, _particleQuad = 0, _particleVbo = 0, _emptyVao = 0;
    unsigned _shadowFbo = 0, _shadowMap = 0, _dummyShadow = 0;
    int _shadowSize = 0;
    size_t _instanceCapacity = 0;
    std::shared_ptr<Texture> _white;
    std::vector<Drawable> _drawables;
    std::vector<Item> _items;
    std::vector<Batch> _batches;
    std::vector<float> _instanceData;
    std::vector<ParticleSystem*> _particleGroups;
    std::vector<float> _particleData;
    Matrix4 _shadowMatrix{1};
    float _shadowStrength = 0;
    Vector3 _lightDir{0, 1, 0};
    Vector3 _lightColor{0};
    FrameStats _stats;
};

}  // namespace Engine
