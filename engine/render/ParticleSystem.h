#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace Engine {

class Texture;

enum class ParticleShape { Cone, Sphere };
enum class SimulationSpace { Local, World };
enum class ParticleBlend { Additive, Alpha };

inline EnumNames DescribeEnum(ParticleShape) {
    return {{"Cone", 0}, {"Sphere", 1}};
}
inline EnumNames DescribeEnum(SimulationSpace) {
    return {{"Local", 0}, {"World", 1}};
}
inline EnumNames DescribeEnum(ParticleBlend) {
    return {{"Additive", 0}, {"Alpha", 1}};
}

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Describe(FieldBuilder<ParticleBurst>& f) {
        f.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    }
};

// Camera-facing sprites simulated on the CPU: bursts and a steady rate, random lifetime, speed, size,
// rotation and spin within [min, max], colour and size over life, gravity and drag. Each particle is
// a soft disc, or the system's picture tinted by the particle's colour.
class ParticleSystem : public Component {
public:
    static void Describe(FieldBuilder<ParticleSystem>& f);

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;  // radians
        float spin;      // radians per second
    };

    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    Vector2 startLifetime{1, 1};
    Vector2 startSpeed{2, 2};
    Vector2 startSize{0.3f, 0.3f};
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    // Size multipliers at birth and death.
    Vector2 sizeOverLifetime{1, 1};
    float rateOverTime = 10;
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float spread = 25;    // cone half-angle, degrees
    float radius = 0;     // particles start this far from the centre at most
    Vector3 velocity{0};  // added to every start velocity, world axes
    float gravityModifier = 0;
    float drag = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    ParticleBlend blendMode = ParticleBlend::Additive;
    // Brightness above 1 makes the particles glow through the bloom.
    float intensity = 1;
    // Degrees at birth, and degrees per second, about the line of sight.
    Vector2 startRotation{0, 0};
    Vector2 rotationSpeed{0, 0};
    // The particles' picture (straight alpha); none draws soft discs.
    std::shared_ptr<Texture> texture;

    void Play();
    // Stops emitting; living particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Adds `count` particles at once (none in a world without a surface).
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // A particle's colour and size now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances the simulation; the frame step calls it with the frame time.
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Rand01();
    float RandRange(const Vector2& range) { return range.x + (range.y - range.x) * Rand01(); }
    void EmitOne();

    std::vector<Particle> _particles;
    // Nothing shows the effects of a world without a surface: they keep their clock but make no particles.
    bool _shown = true;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;
    float _rateDebt = 0;
    float _distanceDebt = 0;
    Vector3 _lastPosition{0};
    uint32_t _rng = 0;
};

}  // namespace Engine
