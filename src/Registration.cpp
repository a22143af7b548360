/*
 * Gathers component registration into one call: seven engine modules first, then nine of the
 * game's own. No component type is named here; each module's function, declared in its own header,
 * does that work. No result passes between the calls.
 */
#include "src/Registration.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/ads/RegisterAdsComponents.h"
#include "src/analytics/RegisterAnalyticsComponents.h"
#include "src/device/RegisterDeviceComponents.h"
#include "src/enemies/RegisterEnemiesComponents.h"
#include "src/game/RegisterGameComponents.h"
#include "src/levels/RegisterLevelsComponents.h"
#include "src/powers/RegisterPowersComponents.h"
#include "src/screens/RegisterScreensComponents.h"
#include "src/tools/RegisterToolsComponents.h"

// Meant to run before scene or template files are read, since those name the component types. A
// new module needs its include above and a call here.
void RegisterAllComponents() {
    Engine::RegisterPhysicsComponents();
    Engine::RegisterNavigationComponents();
    Engine::RegisterRenderComponents();
    Engine::RegisterUiComponents();
    Engine::RegisterAnimationComponents();
    Engine::RegisterTweenComponents();
    Engine::RegisterAudioComponents();
    RegisterToolsComponents();
    RegisterAdsComponents();
    RegisterAnalyticsComponents();
    RegisterGameComponents();
    RegisterLevelsComponents();
    RegisterPowersComponents();
    RegisterEnemiesComponents();
    RegisterDeviceComponents();
    RegisterScreensComponents();
}
