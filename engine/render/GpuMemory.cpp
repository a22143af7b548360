/*
 * Keeps a running count and a high-water mark for each kind of GPU data in file-level counters.
 * Callers report every change through Add, and the other methods only read back what it stored.
 */
#include "engine/render/GpuMemory.h"

#include <algorithm>

namespace Engine {

namespace {

struct Counter {
    int64_t inUse = 0;
    int64_t peak = 0;
};

Counter textures;
Counter meshes;
Counter renderTargets;
int64_t peakTotal = 0;

Counter& Of(GpuMemory::Kind kind) {
    switch (kind) {
        case GpuMemory::Kind::Texture:
            return textures;
        case GpuMemory::Kind::Mesh:
            return meshes;
        case GpuMemory::Kind::RenderTarget:
            break;
    }
    return renderTargets;
}

}  // namespace

void GpuMemory::Add(Kind kind, int64_t bytes) {
    Counter& c = Of(kind);
    // After Add with 100, -100 and 60, inUse is 60 while peak stays at 100.
    c.inUse += bytes;
    c.peak = std::max(c.peak, c.inUse);
    peakTotal = std::max(peakTotal, textures.inUse + meshes.inUse);
}

int64_t GpuMemory::InUse(Kind kind) {
    return Of(kind).inUse;
}

int64_t GpuMemory::Peak(Kind kind) {
    return Of(kind).peak;
}

int64_t GpuMemory::PeakTotal() {
    return peakTotal;
}

}  // namespace Engine
