#pragma once

namespace Engine {

// What the last frame cost, for benchmarks and the profiler overlay.
struct FrameStats {
    int drawCalls = 0;  // every draw, shadow and post passes included
    int batches = 0;    // instanced mesh draws of the camera passes
    int renderers = 0;  // mesh renderers drawn after culling
    int particles = 0;
    int triangles = 0;
    // Our own CPU time before the driver: gathering, culling, sorting and batching the renderers and
    // packing their instance data, every pass.
    double prepareSeconds = 0;
};

}  // namespace Engine
