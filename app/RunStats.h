#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/core/System.h"

namespace Engine {
class World;
}

// What a run cost in memory, asked for with --stats: the peak resident size, the heap in use at its
// peak (sampled as each frame is shown and after it), the texture and mesh bytes handed to GL and the render
// targets.
class RunStats final : public Engine::System {
public:
    explicit RunStats(Engine::World&) { Sample(); }

    // Before the frame is shown too: a driver that draws later holds the frame's geometry until then.
    void Present() override { Sample(); }
    void EndFrame() override { Sample(); }
    // "stats: peak resident R MB, heap peak H MB, GL data G MB (textures T MB, meshes M MB), render
    // targets X MB", and when a software driver drew, a line saying what of it is in the heap.
    void Print(std::ostream& out);

private:
    void Sample();

    uint64_t _heapPeak = 0;
};
