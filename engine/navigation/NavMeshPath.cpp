/*
 * Sums the gaps between neighbouring corners, so an empty or one-corner path measures 0.
 */
#include "engine/navigation/NavMeshPath.h"

namespace Engine {

float NavMeshPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace Engine
