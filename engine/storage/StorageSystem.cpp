#include "engine/storage/StorageSystem.h"

#include "engine/storage/Storage.h"

namespace Engine {

void StorageSystem::EndFrame() {
    if (Storage::IsOpen()) Storage::Flush();
}

}  // namespace Engine
