/*
 * Simulates particles on the CPU. OnEnable registers the system with the RenderSystem and may call
 * Play; Update then runs Simulate, which ages and moves the living particles, drops the dead and
 * emits new ones from bursts, rate and distance. New particles all pass through Emit, which
 * applies the cap and the check for a surface, and EmitOne, which picks their random values.
 * Stopping emission leaves living particles to finish unless they are cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Effects draw their own random numbers so that they never shift the game's shared sequence.
uint32_t NextSeed() {
    static uint32_t seed = 0x9E3779B9u;
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

}  // namespace

void ParticleSystem::Describe(FieldBuilder<ParticleSystem>& f) {
    f.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("spread", &ParticleSystem::spread)
        .Field("radius", &ParticleSystem::radius)
        .Field("velocity", &ParticleSystem::velocity)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("blendMode", &ParticleSystem::blendMode)
        .Field("intensity", &ParticleSystem::intensity)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("texture", &ParticleSystem::texture);
}

float ParticleSystem::Rand01() {
    // Xorshift can never leave a state of 0, so 0 serves as "not seeded yet" and the `| 1u` keeps
    // the seed from being 0.
    if (_rng == 0) _rng = NextSeed() | 1u;
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // A float holds 24 bits exactly; the result runs from 0 to 1, both included.
    return static_cast<float>(_rng & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Play() {
    // Calling Play while already emitting does not restart the cycle. A fresh start also resets
    // the last position, so that distance moved while stopped emits no trail.
    if (!_emitting) {
        _time = 0;
        _rateDebt = 0;
        _distanceDebt = 0;
        _lastPosition = GetTransform().Position();
        // Bursts at time 0 go off at once, so that a flash shows on the frame it is made.
        for (const ParticleBurst& b : bursts) {
            if (b.time <= 0) Emit(b.count);
        }
    }
    _playing = _emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    _playing = _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!_shown) return;
    // Particles beyond the cap are dropped, not made up for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& tr = GetTransform();
    Vector3 direction;
    if (shape == ParticleShape::Sphere) {
        // An even z with a matching ring radius spreads directions evenly over the sphere; random
        // angles for both would crowd the poles. The max keeps rounding from giving sqrt a
        // negative number.
        float z = 2 * Rand01() - 1, a = 6.2831853f * Rand01(), r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = Vector3(r * std::cos(a), r * std::sin(a), z);
    } else {
        // The same method limited to a cap around local +z: a spread of 25 degrees draws z from
        // about 0.906 to 1, and 180 covers the whole sphere.
        float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * Math::Deg2Rad);
        float z = 1 - Rand01() * (1 - cosMax), a = 6.2831853f * Rand01(),
              r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = Vector3(r * std::cos(a), r * std::sin(a), z);
    }
    Vector3 offset = direction * (radius * Rand01());
    Particle p;
    p.age = 0;
    // The minimum keeps ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(0.01f, RandRange(startLifetime));
    p.size = RandRange(startSize);
    p.rotation = RandRange(startRotation) * Math::Deg2Rad;
    p.spin = RandRange(rotationSpeed) * Math::Deg2Rad;
    Vector3 localVelocity = direction * RandRange(startSpeed);
    // In world space a particle is fixed where it was born and stays behind when the object moves.
    // In local space it is stored relative to the object, so the world-axis velocity is turned
    // into local axes.
    if (simulationSpace == SimulationSpace::World) {
        p.position = tr.TransformPoint(offset);
        p.velocity = tr.TransformDirection(localVelocity) + velocity;
    } else {
        p.position = offset;
        p.velocity = localVelocity + tr.InverseTransformDirection(velocity);
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    if (simulationSpace == SimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    // Exponential damping does not depend on the frame rate: with a drag of 1, two steps of 0.5 s
    // each keep 0.607 of the speed, which together is the 0.368 of a single 1 s step.
    float damping = std::exp(-drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Dead particles go before new ones are made, which frees room under the cap.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        float previous = _time;
        _time += dt;
        for (const ParticleBurst& b : bursts) {
            // The start of the interval is left out so that no burst fires twice; Play has already
            // fired those at time 0.
            if (b.time > previous && b.time <= _time) Emit(b.count);
        }
        // The fraction of a particle carries over between frames. At a rate of 10 and 0.016 s a
        // frame adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _rateDebt += rateOverTime * dt;
        int due = static_cast<int>(_rateDebt);
        _rateDebt -= static_cast<float>(due);
        Emit(due);
        Vector3 position = GetTransform().Position();
        _distanceDebt += rateOverDistance * glm::length(position - _lastPosition);
        _lastPosition = position;
        due = static_cast<int>(_distanceDebt);
        _distanceDebt -= static_cast<float>(due);
        Emit(due);
        if (_time >= duration) {
            if (loop && duration > 0) {
                // The overshoot is kept so that cycles do not drift: 1.03 s of a 1 s cycle becomes
                // 0.03, and bursts up to that time fire now because the next frame starts after
                // them.
                _time = std::fmod(_time, duration);
                for (const ParticleBurst& b : bursts) {
                    if (b.time <= _time) Emit(b.count);
                }
            } else {
                _emitting = false;
            }
        }
    }
    // A system that runs out by itself counts as playing until its last particle dies.
    if (!_emitting && _particles.empty()) _playing = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = Math::Clamp01(p.age / p.lifetime);
    return p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

void ParticleSystem::OnEnable() {
    World& world = GetGameObject().GetWorld();
    // Must be set before Play, whose bursts at time 0 go through Emit and its check.
    _shown = world.Config().surface != SurfaceBackend::None;
    world.GetSystem<RenderSystem>().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    GetGameObject().GetWorld().GetSystem<RenderSystem>().Remove(this);
    // Clearing `_emitting` here lets the next OnEnable start a new cycle through Play.
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

}  // namespace Engine
