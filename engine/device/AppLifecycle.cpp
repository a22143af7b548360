#include "engine/device/AppLifecycle.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"

namespace Engine {

// The lifecycle events arrive with the input, so the input is read from the first frame.
AppLifecycle::AppLifecycle(World& world) : _world(world) {
    Input::Attach(world);
}

void AppLifecycle::BeginFrame() {
    RenderSystem* render = _world.FindSystem<RenderSystem>();
    if (Input::WentToBackground()) {
        Log::Info("app: in the background");
        // The system may end the app from here without another frame.
        if (Storage::IsOpen()) Storage::Flush();
        if (render) render->SetSuspended(true);
    }
    if (Input::ContextLost() && render) render->RestoreContext();
    if (Input::CameToForeground()) {
        Log::Info("app: in the foreground");
        if (render) render->SetSuspended(false);
    }
}

}  // namespace Engine
