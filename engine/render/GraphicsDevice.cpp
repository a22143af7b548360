#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Engine {

namespace {

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;

bool HasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    size_t length = std::strlen(name);
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name)) {
        if ((p == all || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    }
    return false;
}

// Drivers that tell: NVIDIA's and AMD's memory queries, in KB.
int QueryMemoryMB() {
    GLint kb[4] = {0, 0, 0, 0};
    if (HasExtension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(0x9048, kb);  // GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX
    } else if (HasExtension("GL_ATI_meminfo")) {
        glGetIntegerv(0x87FC, kb);  // TEXTURE_FREE_MEMORY_ATI
    }
    glGetError();
    return kb[0] > 0 ? kb[0] / 1024 : -1;
}

}  // namespace

bool GraphicsDevice::Open(const WindowOptions& options, SurfaceBackend surface, std::string& error) {
    if (_open) Close();
    if (surface == SurfaceBackend::None) {
        error = "the configuration names no surface";
        return false;
    }
    if (surface == SurfaceBackend::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // On Android the loop keeps running in the background (drawing suspended), so that the app sees
    // the background event in time to save and pause.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("video start failed: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn into its own target with its own depth; the screen only takes the finished
    // picture and the interface, so a depth and stencil buffer there would be a screenful of waste.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    g_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!g_window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    // Off-screen frames are paced by the loop, not by a display.
    SDL_GL_SetSwapInterval(options.vsync && surface == SurfaceBackend::Window ? 1 : 0);
    _open = true;
    ++_serial;
    _memoryMB = QueryMemoryMB();
    _floatTargets = HasExtension("GL_EXT_color_buffer_float");
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _rendererName = renderer ? renderer : "unknown";
    _software = false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (_rendererName.find(name) != std::string::npos) _software = true;
    }
    int w = 0, h = 0;
    DrawableSize(w, h);
    Screen::SetSize(w, h);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(g_window, &windowW, &windowH);
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0) {
        Screen::SetDpi(dpi * (windowW > 0 ? static_cast<float>(w) / static_cast<float>(windowW) : 1.0f));
    }
    Log::Info("graphics: " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
              _rendererName + ", " + std::to_string(w) + "x" + std::to_string(h));
    return true;
}

bool GraphicsDevice::RestoreContext(std::string& error) {
    if (!_open) return false;
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (current == nullptr || current == g_context) {
        // Made before the old one goes, so the new context cannot take its address.
        current = SDL_GL_CreateContext(g_window);
        if (!current) {
            error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_DeleteContext(g_context);
    }
    g_context = current;
    SDL_GL_MakeCurrent(g_window, g_context);
    ++_serial;
    return true;
}

void GraphicsDevice::Close() {
    if (!_open) return;
    SDL_GL_DeleteContext(g_context);
    SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    _open = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GraphicsDevice::DrawableSize(int& width, int& height) {
    width = height = 0;
    if (g_window) SDL_GL_GetDrawableSize(g_window, &width, &height);
}

void GraphicsDevice::Swap() {
    if (!g_window) return;
    SDL_GL_SwapWindow(g_window);
    // A software driver draws a frame's triangles from a copy it keeps in our heap; left to run on, it
    // takes in the next frame while its threads still draw the last and holds both (13 MB of the level
    // with the most enemies at 540 x 960). Waiting here keeps it to one. Only desktops and CI run such a
    // driver: a phone's GPU keeps its own memory, and waiting there would only stall it.
    if (_software) glFinish();
}

SDL_Window* GraphicsDevice::Window() {
    return g_window;
}

void* GraphicsDevice::Context() {
    return g_context;
}

}  // namespace Engine
