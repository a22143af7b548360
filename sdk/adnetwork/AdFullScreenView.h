#pragma once

#include "engine/core/GameObject.h"
#include "sdk/adnetwork/AdOverlay.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace LocalAds {

// The full-screen ad: a dark panel over the whole screen that takes every tap (a click on the ad),
// a card with the ad, and the round close button with its countdown ring.
class AdFullScreenView {
public:
    void Build(Engine::GameObject& parent);
    // Mirrors the ad that is up, or hides when none is.
    void Sync(const AdOverlay& overlay, float scale);

private:
    Engine::Ref<Engine::GameObject> _root;
    Engine::Ref<Engine::GameObject> _card;
    Engine::Ref<Engine::Text> _format;
    Engine::Ref<Engine::Text> _countdown;
    Engine::Ref<Engine::GameObject> _close;
    Engine::Ref<Engine::Image> _ring;
};

}  // namespace LocalAds
