/*
 * Describes each tween as a getter and a setter over a Vector3 and hands them to the current
 * world's TweenSystem, which returns an id wrapped in a TweenHandle. The getter is passed on
 * rather than a start value, so the start can be read later, once a delay is over.
 */
#include "engine/tween/Tween.h"

#include "engine/core/World.h"

namespace Engine {

namespace {

// Looked up on every call, so that tweens go to whichever world is current; a world must exist.
TweenSystem& Tweens() {
    return World::Current().GetSystem<TweenSystem>();
}

TweenHandle TransformTween(GameObject* target, TweenSystem::Getter get, TweenSystem::Setter set,
                           const Vector3& to, float time, Axes axes) {
    TweenSystem& system = Tweens();
    return TweenHandle(system, system.Add(*target, target, std::move(get), std::move(set), to, axes, time));
}

}  // namespace

TweenHandle Tween::Scale(GameObject* target, const Vector3& to, float time, Axes axes) {
    // The target must not be null. The lambdas keep this raw pointer, so the Transform has to
    // outlive every call the tween makes to them.
    Transform* t = &target->GetTransform();
    return TransformTween(
        target, [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, time,
        axes);
}

TweenHandle Tween::Move(GameObject* target, const Vector3& to, float time, Axes axes) {
    Transform* t = &target->GetTransform();
    return TransformTween(
        target, [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, time, axes);
}

TweenHandle Tween::MoveLocal(GameObject* target, const Vector3& to, float time, Axes axes) {
    Transform* t = &target->GetTransform();
    return TransformTween(
        target, [t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to,
        time, axes);
}

TweenHandle Tween::Rotate(GameObject* target, const Vector3& eulerTo, float time, Axes axes) {
    Transform* t = &target->GetTransform();
    // The three angles are handled as plain numbers, so nothing here picks the shorter way round.
    return TransformTween(
        target, [t] { return t->LocalEulerAngles(); }, [t](const Vector3& v) { t->SetLocalEulerAngles(v); },
        eulerTo, time, axes);
}

TweenHandle Tween::Fill(IFillTarget& target, float to, float time) {
    // A cast between two unrelated bases, which needs the run-time type; it throws std::bad_cast
    // if the target is not a component.
    auto& component = dynamic_cast<Component&>(target);
    IFillTarget* fill = &target;
    TweenSystem& system = Tweens();
    // The amount travels in x: a fill to 0.8 becomes (0.8, 0, 0) with Axes::X, and the setter
    // ignores y and z. The component's GameObject is passed too, which ties the tween to the
    // object for cancelling.
    int id = system.Add(
        component, &component.GetGameObject(), [fill] { return Vector3(fill->GetFillAmount(), 0, 0); },
        [fill](const Vector3& v) { fill->SetFillAmount(v.x); }, Vector3(to, 0, 0), Axes::X, time);
    return TweenHandle(system, id);
}

void Tween::Cancel(int id) {
    Tweens().Cancel(id);
}

void Tween::Cancel(GameObject* target) {
    Tweens().Cancel(target);
}

bool Tween::IsTweening(GameObject* target) {
    return Tweens().IsTweening(target);
}

}  // namespace Engine
