/*
 * Groups an ordered list of checkpoints under an id, by which CheckPointsManager finds the chain
 * that a level asks for.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "src/levels/CheckPointStr.h"

// One chain of checkpoints, in walking order.
struct CheckPointGroupStr {
    int32_t id = 0;
    std::vector<CheckPointStr> checkPoints;

    static void Describe(Engine::FieldBuilder<CheckPointGroupStr>& f) {
        f.Field("id", &CheckPointGroupStr::id).Field("checkPoints", &CheckPointGroupStr::checkPoints);
    }
};
