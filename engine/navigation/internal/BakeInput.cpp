/*
 * Reduces a bake's whole input to a key by feeding it to BakeHash as 32-bit words in a fixed
 * order. Changing the order, or what is fed, changes the keys, and bakes stored under the old ones
 * are no longer found.
 */
#include "engine/navigation/internal/BakeInput.h"

#include <bit>

#include "engine/navigation/internal/BakeHash.h"
#include "engine/navigation/internal/RecastBake.h"

namespace Engine {

namespace {

// Takes the exact bits, not a rounded value.
void Add(BakeHash& hash, float value) {
    hash.Word(std::bit_cast<uint32_t>(value));
}
void Add(BakeHash& hash, const Vector3& v) {
    Add(hash, v.x);
    Add(hash, v.y);
    Add(hash, v.z);
}

}  // namespace

NavMeshBakeKey BakeInput::Key() const {
    BakeHash hash(RecastBake::Recipe);
    // Each list's length first, so that no two inputs make the same words.
    hash.Word(static_cast<uint32_t>(vertices.size()));
    for (const Vector3& v : vertices) Add(hash, v);
    hash.Word(static_cast<uint32_t>(indices.size()));
    for (int index : indices) hash.Word(static_cast<uint32_t>(index));
    hash.Word(static_cast<uint32_t>(links.size()));
    for (const Link& link : links) {
        Add(hash, link.start);
        Add(hash, link.end);
        hash.Word(link.biDirectional ? 1 : 0);
    }
    static_assert(sizeof(NavMeshBuildSettings) == 6 * sizeof(float), "a new setting joins the key here");
    for (float value : {settings.agentRadius, settings.agentHeight, settings.agentClimb, settings.agentSlope,
                        settings.cellSize, settings.cellHeight})
        Add(hash, value);
    // The size counts hashed words, not memory: with no geometry or links, 3 lengths and 6
    // settings make 9 words, or 36 bytes.
    return {hash.Value(), hash.Size()};
}

}  // namespace Engine
