/*
 * Drives an offer button's visibility and face. The derived class supplies CheckCoins, which runs
 * once at the start and then every frame, and can draw its result through ShowFace.
 */
#include "src/screens/OfferButton.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GameplayController.h"

using namespace Engine;

void OfferButton::Start() {
    if (GameplayController::SelectedVisualLevel() <= LastHiddenLevel) GetGameObject().SetActive(false);
    CheckCoins();
}

void OfferButton::Update() {
    CheckCoins();
}

void OfferButton::ShowFace(const Sprite* face, std::optional<int32_t> price) {
    if (auto* image = GetComponent<Image>()) image->SetSprite(face);
    const Transform& transform = GetTransform();
    if (transform.ChildCount() == 0) return;
    GameObject& priceChild = transform.GetChild(0)->GetGameObject();
    // Switched before the early return, so going from a 500-coin face to one without a price
    // leaves no old number showing.
    priceChild.SetActive(price.has_value());
    if (!price) return;
    if (auto* label = priceChild.GetComponent<Text>()) label->text = std::to_string(*price);
}
