#pragma once

#include "engine/core/GameObject.h"
#include "sdk/adnetwork/AdRect.h"

namespace LocalAds {

// One banner on screen: a light strip with the ad badge and "Test ad"; a tap on it is a banner click.
class AdBannerStrip {
public:
    static AdBannerStrip Build(Engine::GameObject& parent);

    void Show(const AdRect& pixels, float scale);
    void Hide();

private:
    Engine::Ref<Engine::GameObject> _root;
    Engine::Ref<Engine::GameObject> _badge;
    Engine::Ref<Engine::GameObject> _label;
};

}  // namespace LocalAds
