#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "sdk/adnetwork/AdRect.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace LocalAds {

// The few widget shapes the overlay is made of, in the units of its canvas.
class AdWidgets {
public:
    // A child of `parent` anchored at `anchor` of it, its centre `position` away, of `size`.
    static Engine::GameObject* Element(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor,
                                       Engine::Vector2 position, Engine::Vector2 size);
    // A child that fills `parent`, inset by `inset` on every side.
    static Engine::GameObject* Fill(Engine::GameObject& parent, const char* name, float inset = 0);
    // A sprite from the library (sliced when it has borders), tinted; decoration unless `takesPointer`.
    static Engine::Image* AddImage(Engine::GameObject& object, const char* sprite, Engine::Color color,
                                   bool takesPointer = false);
    static Engine::Text* AddLabel(Engine::GameObject& object, const std::string& text, int fontSize,
                                  Engine::Color color);
    // A button that keeps its look when pressed and reports the press as a tap at its centre.
    static Engine::Button* AddTapButton(Engine::GameObject& object, Engine::Color pressedTint);
    // Puts an element at a rectangle of screen pixels (origin top-left) on a canvas of `scale` pixels per
    // unit.
    static void PlaceAt(Engine::RectTransform& rect, const AdRect& pixels, float scale);
};

}  // namespace LocalAds
