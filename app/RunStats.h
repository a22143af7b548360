#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/core/System.h"

namespace Engine {
class World;
}

// What a run cost in memory, asked for with --stats: the peak resident size, the heap in use at its
// peak (sampled after every frame) and the texture and mesh bytes handed to GL.
class RunStats final : public Engine::System {
public:
    explicit RunStats(Engine::World&) { Sample(); }

    void EndFrame() override { Sample(); }
    // One line: "stats: peak resident R MB, heap peak H MB, GL data G MB (textures T MB, meshes M MB)".
    void Print(std::ostream& out);

private:
    void Sample();

    uint64_t _heapPeak = 0;
};
