/*
 * Ties each advertising component type to a fixed string in the engine's registry; renaming a
 * class does not change the name it is registered under.
 */
#include "src/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/ads/CvAdDispatcher.h"
#include "src/ads/CvAds.h"
#include "src/ads/CvGoogleAdTest.h"
#include "src/ads/CvGoogleAds.h"

void RegisterAdsComponents() {
    Engine::ComponentRegistry::Register<CvAds>("CvAds");
    Engine::ComponentRegistry::Register<CvAdDispatcher>("CvAdDispatcher");
    Engine::ComponentRegistry::Register<CvGoogleAds>("CvGoogleAds");
    Engine::ComponentRegistry::Register<CvGoogleAdTest>("CvGoogleAdTest");
}
