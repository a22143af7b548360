#include "src/enemies/DeadBodySink.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

void DeadBodySink::Begin(float delay, float seconds) {
    _pieces.clear();
    // The drawn pieces hang on the rigid parts; a part's own child parts move with it already.
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        Transform& part = body->GetTransform();
        for (int i = 0; i < part.ChildCount(); ++i) {
            Transform* child = part.GetChild(i);
            if (!child->GetGameObject().GetComponent<Rigidbody>())
                _pieces.push_back({child, child->LocalPosition()});
        }
    }
    _delay = std::max(0.0f, delay);
    _seconds = std::max(seconds, 1e-3f);
    _elapsed = 0;
    _sunk = 0;
    _begun = true;
}

void DeadBodySink::Update() {
    if (!_begun) return;
    _elapsed += Time::DeltaTime();
    const float t = std::min((_elapsed - _delay) / _seconds, 1.0f);
    if (t <= 0) return;
    // Slow at first, as if the ground gave way under it.
    _sunk = Depth * GetTransform().LossyScale().y * t * t;
    for (const Piece& piece : _pieces) {
        if (!piece.transform) continue;
        piece.transform->SetLocalPosition(piece.localPosition);
        piece.transform->SetPosition(piece.transform->Position() - Vector3(0, _sunk, 0));
    }
}
