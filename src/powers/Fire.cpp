/*
 * Turns a tap into a launched orb. While the component is enabled, PlayerEvents callbacks set
 * currentPower; Update uses up a tap, creates the orb of that power at the hands and passes it to
 * ForceRoutine, which frees and pushes it after the hold. The direction is worked out at the tap,
 * so moving during the hold does not change it.
 */
#include "src/powers/Fire.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "src/game/PlayerController.h"
#include "src/powers/PlayerEvents.h"

using namespace Engine;

void Fire::Describe(FieldBuilder<Fire>& f) {
    f.Field("input", &Fire::input)
        .Field("maxDistance", &Fire::maxDistance)
        .Field("instantiationTransform", &Fire::instantiationTransform)
        .Field("currentPower", &Fire::currentPower)
        .Field("fireTemplate", &Fire::fireTemplate)
        .Field("waterTemplate", &Fire::waterTemplate)
        .Field("leafTemplate", &Fire::leafTemplate)
        .Field("StoneTemplate", &Fire::StoneTemplate)
        .Field("ThunderTemplate", &Fire::ThunderTemplate)
        .Field("handsManager", &Fire::handsManager);
}

void Fire::OnEnable() {
    PlayerEvents::OnFirePowerSelect.Add(this, &Fire::SetFirePower);
    PlayerEvents::OnWaterPowerSelect.Add(this, &Fire::SetWaterPower);
    PlayerEvents::OnLeafPowerSelect.Add(this, &Fire::SetLeafPower);
    PlayerEvents::OnStonePowerSelect.Add(this, &Fire::SetStonePower);
    PlayerEvents::OnThunderPowerSelect.Add(this, &Fire::SetThunderPower);
}

// Must mirror OnEnable: a handler added there but not removed here would still be called while the
// component is disabled.
void Fire::OnDisable() {
    PlayerEvents::OnFirePowerSelect.Remove(this, &Fire::SetFirePower);
    PlayerEvents::OnWaterPowerSelect.Remove(this, &Fire::SetWaterPower);
    PlayerEvents::OnLeafPowerSelect.Remove(this, &Fire::SetLeafPower);
    PlayerEvents::OnStonePowerSelect.Remove(this, &Fire::SetStonePower);
    PlayerEvents::OnThunderPowerSelect.Remove(this, &Fire::SetThunderPower);
}

void Fire::Start() {
    _playerController = GetComponent<PlayerController>();
}

void Fire::Update() {
    // A tap made while dead stays pending and is cast once the player is back.
    if (_playerController && _playerController->IsDead()) return;
    if (!input || !input->IsTapped()) return;
    // Cleared before the checks below, so a tap that finds no hands transform or no orb template
    // is spent rather than tried again next frame.
    input->SetIsTapped(false);
    const float tappedX = input->TappedX();
    if (!instantiationTransform) return;

    const Vector3 p = instantiationTransform->Position();
    // Only x comes from the tap; y is the hands' own, so the shot is level. From (0, 1, 0) with
    // tappedX 10 the aim is (10, 1, 10) and d is about (0.71, 0, 0.71). The z offset also keeps
    // the vector to normalize from being zero.
    const Vector3 aim(tappedX, p.y, p.z + AimDistance);
    const Vector3 d = glm::normalize(aim - p);
    const Ref<GameObject>& orbTemplate = TemplateFor(currentPower);
    if (!orbTemplate) return;

    GameObject* orb = Instantiate(orbTemplate.Get(), p, instantiationTransform->Rotation());
    // Held by the player, so that it moves with the hands until it is launched.
    orb->GetTransform().SetParent(&GetTransform(), true);
    StartRoutine(ForceRoutine(orb, LaunchImpulse * d, HoldTime));
    if (handsManager) handsManager->PlayFrontFireAnimation();
}

Routine Fire::ForceRoutine(Ref<GameObject> go, Vector3 force, float delay) {
    co_await WaitSeconds(delay);
    // The orb may be destroyed during the hold; the reference then tests false.
    if (!go) co_return;
    // Detached before the push, or the orb would go on following the player in flight.
    go->GetTransform().SetParent(nullptr, true);
    if (auto* body = go->GetComponent<Rigidbody>()) body->AddForce(force, ForceMode::Impulse);
}

const Ref<GameObject>& Fire::TemplateFor(Orb::PowersType power) const {
    switch (power) {
        case Orb::PowersType::Fire:
            return fireTemplate;
        case Orb::PowersType::Water:
            return waterTemplate;
        case Orb::PowersType::Leaf:
            return leafTemplate;
        case Orb::PowersType::Stone:
            return StoneTemplate;
        case Orb::PowersType::Thunder:
            return ThunderTemplate;
    }
    // Reached only by a value outside the five cases. An unset template does not throw: its empty
    // reference is returned and Update casts nothing.
    throw std::out_of_range("Fire: power " + std::to_string(static_cast<int>(power)) +
                            " has no orb template");
}
