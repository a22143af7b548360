/*
 * Turns a drag into a thrown ball. The press stores the time and the pointer's world point; the
 * release measures both again, spawns a ball from the template and pushes it with the force that
 * LaunchForce derives from the difference. A release therefore relies on the press before it.
 */
#include "src/powers/ThrowBall.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace Engine;

void ThrowBall::Describe(FieldBuilder<ThrowBall>& f) {
    f.Field("ballTemplate", &ThrowBall::ballTemplate)
        .Field("instantiationPosition", &ThrowBall::instantiationPosition)
        .Field("factor", &ThrowBall::factor);
}

Vector3 ThrowBall::LaunchForce(const Vector3& d, float seconds, float factor) {
    // A press and release in the same instant has no speed to give.
    if (seconds <= 0) return Vector3(0);
    // With a factor of 100, a drag of (3, 4, 0) over 0.5 seconds has length 5 and gives (600, 800,
    // 1000).
    return factor * Vector3(d.x / seconds, d.y / seconds, glm::length(d) / seconds);
}

Vector3 ThrowBall::PointerWorldPoint() const {
    Camera* camera = Camera::Main();
    if (!camera) return Vector3(0);
    Vector3 screen =
        Input::TouchCount() > 0 ? Vector3(Input::GetTouch(0).position, 0) : Input::MousePosition();
    // The depth is the gap along world z between the camera and this object, so both ends of a
    // drag are taken at the same depth while neither moves.
    screen.z = GetTransform().Position().z - camera->GetTransform().Position().z;
    return camera->ScreenToWorldPoint(screen);
}

void ThrowBall::OnPointerDown() {
    Log::Info("Called");
    startTime = static_cast<float>(Time::Now());
    startPos = PointerWorldPoint();
}

void ThrowBall::OnPointerUp() {
    Log::Info("Called");
    Vector3 d = PointerWorldPoint() - startPos;
    float seconds = static_cast<float>(Time::Now()) - startTime;
    if (!ballTemplate || !instantiationPosition) return;
    GameObject* ball =
        Instantiate(ballTemplate.Get(), instantiationPosition->Position(), instantiationPosition->Rotation());
    // A template without a Rigidbody still yields a ball, but it gets no push.
    if (auto* body = ball->GetComponent<Rigidbody>())
        body->AddForce(LaunchForce(d, seconds, factor), ForceMode::Force);
}

Routine ThrowBall::ReturnBall(Ref<Rigidbody> body) {
    co_await WaitSeconds(ReturnDelay);
    GetTransform().SetPosition(Vector3(0));
    if (body) body->SetVelocity(Vector3(0));
}
