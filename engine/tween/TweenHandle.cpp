/*
 * Passes calls on to the tween system under the stored id; the setters return the same handle so
 * that they chain. The pointer is plain, so the system must outlive the handle.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenHandle& TweenHandle::SetDelay(float seconds) {
    _system->SetDelay(_id, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    _system->SetEase(_id, ease);
    return *this;
}

TweenHandle& TweenHandle::SetFrom(const Vector3& from) {
    _system->SetFrom(_id, from);
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
    _system->SetOnComplete(_id, std::move(onComplete));
    return *this;
}

TweenHandle& TweenHandle::SetLoop(int count) {
    _system->SetLegs(_id, count, false);
    return *this;
}

TweenHandle& TweenHandle::SetLoopPingPong(int cycles) {
    // A cycle is two legs, so 3 cycles become 6; doubling is skipped for negative counts, which
    // mean forever.
    _system->SetLegs(_id, cycles < 0 ? -1 : cycles * 2, true);
    return *this;
}

bool TweenHandle::IsTweening() const {
    return _system->IsTweening(_id);
}

void TweenHandle::Cancel() {
    _system->Cancel(_id);
}

}  // namespace Engine
