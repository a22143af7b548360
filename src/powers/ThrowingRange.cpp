#include "src/powers/ThrowingRange.h"

using namespace Engine;

void ThrowingRange::Start() {
    StartRoutine(PlacePlayer());
}

Routine ThrowingRange::PlacePlayer() {
    // The player takes its agent before its first frame; place it after that.
    co_await WaitFrame{};
    if (!checkPointsManager || !player || !checkPointsManager->AssignCheckPointGroup(groupId)) co_return;
    player->MoveToFirstCheckPoint();
}
