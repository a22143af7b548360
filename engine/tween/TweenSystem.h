#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/tween/Ease.h"

namespace Engine {

class GameObject;
class World;

// Which components of a tweened value move.
enum class Axes : uint8_t { X = 1, Y = 2, Z = 4, All = 7 };

// Runs the tweens after the frame steps and the animators, in scaled time. A tween ends without
// touching anything once its target is destroyed.
class TweenSystem final : public System {
public:
    explicit TweenSystem(World& world) : _world(world) {}
    int Order() const override { return SystemOrder::Tween; }
    void AfterUpdate() override;

    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    // A tween of the value read and written through `get` and `set`, which may only be called while
    // `target` lives; `object` is what Cancel(object) finds it by. Returns its id (never 0).
    int Add(const Object& target, const GameObject* object, Getter get, Setter set, const Vector3& to,
            Axes axes, float duration);

    void SetDelay(int id, float seconds);
    void SetEase(int id, Ease ease);
    void SetFrom(int id, const Vector3& from);
    void SetOnComplete(int id, std::function<void()> onComplete);
    // Plays `legs` times (forever when negative); ping-pong legs alternate their direction.
    void SetLegs(int id, int legs, bool pingPong);

    void Cancel(int id);
    void Cancel(const GameObject* object);
    bool IsTweening(int id) const { return Find(id) != nullptr; }
    bool IsTweening(const GameObject* object) const;

private:
    struct Entry {
        Ref<Object> target;
        const GameObject* object = nullptr;
        Getter get;
        Setter set;
        Vector3 from{0};
        Vector3 to{0};
        Axes axes = Axes::All;
        float duration = 0;
        float delay = 0;
        Ease ease = Ease::OutQuad;
        int legs = 1;
        bool pingPong = false;
        bool hasFrom = false;
        bool started = false;
        bool ended = false;
        double elapsed = 0;
        std::function<void()> onComplete;
    };

    Entry* Find(int id);
    const Entry* Find(int id) const;
    // Moves the tween on by `deltaTime`; true when it has played all its legs.
    bool Advance(Entry& e, float deltaTime);
    void Put(Entry& e, float share);

    World& _world;
    // By id, so that tweens run in the order they were made.
    std::map<int, Entry> _tweens;
    int _nextId = 1;
};

}  // namespace Engine
