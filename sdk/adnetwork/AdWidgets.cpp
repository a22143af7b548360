/*
 * Builds the overlay's widgets from engine components and turns button presses into taps for the
 * network. Element creates the object with its RectTransform, which Fill, PlaceAt and AddTapButton
 * then rely on. Screen pixels here run down from the top while the canvas runs up from the bottom,
 * so y is flipped on the way in by PlaceAt and on the way out by the button's listener.
 */
#include "sdk/adnetwork/AdWidgets.h"

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "sdk/adnetwork/AdOverlay.h"

namespace LocalAds {

using namespace Engine;

GameObject* AdWidgets::Element(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                               Vector2 size) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(&parent.GetTransform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the element's own size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

GameObject* AdWidgets::Fill(GameObject& parent, const char* name, float inset) {
    GameObject* object = Element(parent, name, Vector2(0.5f), Vector2(0), Vector2(0));
    auto* rect = object->GetComponent<RectTransform>();
    rect->Stretch();
    // On stretched anchors sizeDelta is added to the parent's size: an inset of 10 in a parent 300
    // wide gives 280, 10 less on either side.
    rect->sizeDelta = Vector2(-2 * inset);
    return object;
}

Image* AdWidgets::AddImage(GameObject& object, const char* sprite, Color color, bool takesPointer) {
    auto* image = object.AddComponent<Image>();
    image->sprite = SpriteLibrary::Get(sprite);
    // Slicing keeps the borders from being distorted when the sprite is stretched.
    if (image->sprite && image->sprite->Border() != Vector4(0)) image->type = ImageType::Sliced;
    image->color = color;
    image->raycastTarget = takesPointer;
    return image;
}

Text* AdWidgets::AddLabel(GameObject& object, const std::string& text, int fontSize, Color color) {
    auto* label = object.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bestFit = true;
    label->wrap = false;
    // A label must not catch the pointer meant for the button beneath it.
    label->raycastTarget = false;
    return label;
}

Button* AdWidgets::AddTapButton(GameObject& object, Color pressedTint) {
    auto* button = object.AddComponent<Button>();
    button->pressedColor = pressedTint;
    // The listener holds a Ref instead of a raw pointer, so it can tell that the element is gone
    // and skip the tap.
    Ref<RectTransform> rect(object.GetComponent<RectTransform>());
    button->onClick.AddListener([rect] {
        if (!rect) return;
        // The network tells the close button from the rest of the ad by the tap's position.
        Vector2 centre = rect->ScreenRect().Center();
        AdOverlay::TapAt(centre.x, static_cast<float>(Screen::Height()) - centre.y);
    });
    return button;
}

// Pivot and anchors go to the bottom left corner, so the position is that corner's. For y 100 and
// height 50 on a screen 1920 high, bottom is 1770 pixels, or 885 units at scale 2.
void AdWidgets::PlaceAt(RectTransform& rect, const AdRect& pixels, float scale) {
    rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0);
    const float bottom = static_cast<float>(Screen::Height()) - pixels.y - pixels.height;
    rect.anchoredPosition = Vector2(pixels.x, bottom) / scale;
    rect.sizeDelta = Vector2(pixels.width, pixels.height) / scale;
}

}  // namespace LocalAds
