#include "src/screens/Time_to_hide.h"

using namespace Engine;

void Time_to_hide::OnEnable() {
    StartRoutine(delay());
}

// Deactivating the object stops the wait, so each showing gets the full time.
Routine Time_to_hide::delay() {
    co_await WaitSeconds(time);
    GetGameObject().SetActive(false);
}
