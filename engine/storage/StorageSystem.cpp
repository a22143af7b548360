/*
 * Ties the static store to the world's life: chosen at construction, flushed at EndFrame, never
 * reopened there.
 */
#include "engine/storage/StorageSystem.h"

#include "engine/core/World.h"
#include "engine/storage/Storage.h"

namespace Engine {

StorageSystem::StorageSystem(World& world) {
    if (!Storage::IsOpen()) Storage::Open(world.Config().settings);
}

void StorageSystem::EndFrame() {
    if (Storage::IsOpen()) Storage::Flush();
}

}  // namespace Engine
