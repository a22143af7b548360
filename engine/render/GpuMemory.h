#pragma once

#include <cstdint>

namespace Engine {

// Bytes of texture and mesh data handed to GL and not yet released, and the most there ever were;
// apart from them, the render targets the renderer draws into (the frame, its bloom, shadow maps).
class GpuMemory {
public:
    enum class Kind { Texture, Mesh, RenderTarget };

    // Positive when data is uploaded, negative when it is released.
    static void Add(Kind kind, int64_t bytes);
    static int64_t InUse(Kind kind);
    static int64_t Peak(Kind kind);
    // The largest sum of textures and meshes at one time.
    static int64_t PeakTotal();
};

}  // namespace Engine
