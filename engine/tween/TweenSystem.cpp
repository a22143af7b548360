/*
 * Keeps tweens in a map by id and moves them on in AfterUpdate. The setters reach an entry through
 * Find; Advance turns its elapsed time into a leg and a share of that leg, and Put blends the
 * value and writes it out. Ended entries are only marked during the pass and erased after it, so
 * callbacks may add or cancel tweens without upsetting the walk.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>

#include "engine/core/World.h"

namespace Engine {

namespace {
// Frame times are float sums; this keeps a 0.3 s tween at 0.02 s frames to fifteen frames.
constexpr double kTolerance = 1e-5;
}  // namespace

int TweenSystem::Add(const Object& target, const GameObject* object, Getter get, Setter set,
                     const Vector3& to, Axes axes, float duration) {
    int id = _nextId++;
    Entry& e = _tweens[id];
    e.target = const_cast<Object*>(&target);
    e.object = object;
    e.get = std::move(get);
    e.set = std::move(set);
    e.to = to;
    e.axes = axes;
    e.duration = duration;
    return id;
}

TweenSystem::Entry* TweenSystem::Find(int id) {
    auto it = _tweens.find(id);
    // An ended entry counts as gone even while it is still in the map, so later setter calls pass
    // it by.
    return it == _tweens.end() || it->second.ended ? nullptr : &it->second;
}

const TweenSystem::Entry* TweenSystem::Find(int id) const {
    auto it = _tweens.find(id);
    return it == _tweens.end() || it->second.ended ? nullptr : &it->second;
}

void TweenSystem::SetDelay(int id, float seconds) {
    if (Entry* e = Find(id)) e->delay = seconds;
}
void TweenSystem::SetEase(int id, Ease ease) {
    if (Entry* e = Find(id)) e->ease = ease;
}
void TweenSystem::SetFrom(int id, const Vector3& from) {
    if (Entry* e = Find(id)) {
        e->from = from;
        e->hasFrom = true;
    }
}
void TweenSystem::SetOnComplete(int id, std::function<void()> onComplete) {
    if (Entry* e = Find(id)) e->onComplete = std::move(onComplete);
}
void TweenSystem::SetLegs(int id, int legs, bool pingPong) {
    if (Entry* e = Find(id)) {
        e->legs = legs;
        e->pingPong = pingPong;
    }
}

// Cancelled tweens are only marked: the update pass may be walking the list.
void TweenSystem::Cancel(int id) {
    if (Entry* e = Find(id)) e->ended = true;
}

void TweenSystem::Cancel(const GameObject* object) {
    for (auto& [id, e] : _tweens) {
        if (e.object == object) e.ended = true;
    }
}

bool TweenSystem::IsTweening(const GameObject* object) const {
    for (const auto& [id, e] : _tweens) {
        if (!e.ended && e.target && e.object == object) return true;
    }
    return false;
}

void TweenSystem::Put(Entry& e, float share) {
    // When some axes are left out, the current value is read first so that those axes keep it.
    Vector3 value = e.axes == Axes::All ? Vector3(0) : e.get();
    for (int i = 0; i < 3; ++i) {
        if (static_cast<uint8_t>(e.axes) & (1u << i)) value[i] = e.from[i] + (e.to[i] - e.from[i]) * share;
    }
    e.set(value);
}

bool TweenSystem::Advance(Entry& e, float deltaTime) {
    e.elapsed += deltaTime;
    double run = e.elapsed - e.delay;
    if (run + kTolerance < 0) return false;
    if (!e.started) {
        e.started = true;
        // Read when the delay is over rather than in Add, so changes to the target during the
        // delay count.
        if (!e.hasFrom) e.from = e.get();
    }
    // Jumps to the end whatever the leg count, and keeps the divisions below from dividing by
    // zero.
    if (e.duration <= 0) {
        Put(e, 1);
        return true;
    }
    // With 0.5 s legs, 0.75 s of run gives 1.5: leg 1, half way through. In a ping-pong that odd
    // leg runs backwards.
    double legs = (run + kTolerance) / e.duration;
    if (e.legs >= 0 && legs >= e.legs) {
        // The last leg of a ping-pong with an even count ends where it began.
        bool back = e.pingPong && e.legs > 0 && e.legs % 2 == 0;
        Put(e, back ? 0.0f : 1.0f);
        return true;
    }
    double leg = std::floor(legs);
    // The tolerance can round `leg` up just before the run gets there, which would make the
    // difference slightly negative.
    float t = static_cast<float>(std::max(0.0, run / e.duration - leg));
    bool forward = !e.pingPong || static_cast<long long>(leg) % 2 == 0;
    Put(e, EaseValue(e.ease, forward ? t : 1 - t));
    return false;
}

void TweenSystem::AfterUpdate() {
    float deltaTime = _world.GetClock().deltaTime;
    // Tweens made while this runs (by completion callbacks) start next frame.
    int last = _nextId - 1;
    for (auto it = _tweens.begin(); it != _tweens.end() && it->first <= last; ++it) {
        Entry& e = it->second;
        if (e.ended) continue;
        if (!e.target) {
            e.ended = true;
            continue;
        }
        if (!Advance(e, deltaTime)) continue;
        // Marked before the callback runs, so the callback already finds this tween ended.
        e.ended = true;
        if (e.onComplete) std::function<void()>(std::move(e.onComplete))();
    }
    std::erase_if(_tweens, [](const auto& item) { return item.second.ended; });
}

}  // namespace Engine
