#include "engine/inspector/Inspector.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/inspector/InspectorPanels.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine {

namespace {

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP ||
           type == SDL_FINGERMOTION;
}

bool IsKeyEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

}  // namespace

Inspector::Inspector(World& world) : _world(world), _model(world) {
    if (!GraphicsDevice::IsOpen()) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the inspector is kept between runs.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(GraphicsDevice::Window(), GraphicsDevice::Context());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    _ready = true;
    Input::SetDeviceFilter(_world, [this](const SDL_Event& e) { return Take(e); });
}

// Systems go only with their world, which steps no more frames by now: the input's filter is not called
// again (and the input system may be gone already).
Inspector::~Inspector() {
    if (!_ready) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Inspector::SetShown(bool shown) {
    _shown = shown && _ready;
    _world.SetMeasuring(_shown);
}

bool Inspector::Take(const SDL_Event& event) {
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F2) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) SetShown(!_shown);
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION)
        _pointer = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        _pointer = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    }
    if (!_shown) return false;
    const ImGuiIO& io = ImGui::GetIO();
    return (IsPointerEvent(event.type) && io.WantCaptureMouse) ||
           (IsKeyEvent(event.type) && io.WantCaptureKeyboard);
}

void Inspector::Draw() {
    if (!_shown) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend reads the pointer only from a focused window; a surface without focus (off-screen)
    // still has its events.
    if (!SDL_GetKeyboardFocus() && _pointer) ImGui::GetIO().MousePos = ImVec2(_pointer->x, _pointer->y);
    ImGui::NewFrame();
    InspectorPanels::Draw(_model);
    ImGui::Render();
    int width = 0, height = 0;
    GraphicsDevice::DrawableSize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The prebuilt backend asks for a desktop-only state once a frame; its error is not ours.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace Engine
