#pragma once

namespace Engine {

// While it lives, draws go over the whole frame of `width` by `height` pixels without depth,
// culling or scissor, blending premultiplied colours (the interface over the 3D view).
class OverlayPass {
public:
    OverlayPass(int width, int height);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;
};

}  // namespace Engine
