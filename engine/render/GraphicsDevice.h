#pragma once

#include <cstdint>
#include <string>

#include "engine/core/WorldConfig.h"
#include "engine/render/WindowOptions.h"

struct SDL_Window;

namespace Engine {

// The SDL window and its OpenGL ES 3.0 context. One at a time; GPU copies of meshes and textures
// remember the serial of the context they were made in and are made again in a new one.
class GraphicsDevice {
public:
    // Opens the surface; false (with `error` set) when no context can be had.
    static bool Open(const WindowOptions& options, SurfaceBackend surface, std::string& error);
    static void Close();
    // After the app came back without its context (phones drop it in the background): takes the one
    // SDL made in its place, or makes one. The serial moves on, so GPU copies are made again.
    static bool RestoreContext(std::string& error);
    static bool IsOpen() { return _open; }
    static uint64_t ContextSerial() { return _serial; }

    // Size of the drawing surface in pixels (larger than the window on high-DPI screens).
    static void DrawableSize(int& width, int& height);
    static void Swap();
    // Graphics memory the driver reports, in MB; -1 when it reports none.
    static int ReportedMemoryMB() { return _memoryMB; }
    static const std::string& RendererName() { return _rendererName; }
    // Whether the renderer is a software one (Mesa's llvmpipe or softpipe, SwiftShader): it keeps the
    // GL data, the render targets and its compiled shaders in the process's own heap.
    static bool IsSoftware() { return _software; }
    // For tools that draw with their own GL code into the same frame (the inspector).
    static SDL_Window* Window();
    static void* Context();
    // Whether floating-point colour buffers can be drawn into (HDR).
    static bool HasFloatTargets() { return _floatTargets; }

private:
    static inline bool _open = false;
    static inline uint64_t _serial = 0;
    static inline int _memoryMB = -1;
    static inline bool _floatTargets = false;
    static inline bool _software = false;
    static inline std::string _rendererName;
};

}  // namespace Engine
