/*
 * Shows the next gloves to buy, picked by the stored step number, with a price only when coins can
 * pay for them.
 */
#include "src/screens/GlovesSprite.h"

#include "src/game/StoredKeys.h"
#include "src/screens/OfferPrice.h"

using namespace Engine;

void GlovesSprite::Describe(FieldBuilder<GlovesSprite>& f) {
    f.Field("WatchAdSprite", &GlovesSprite::WatchAdSprite).Field("CoinsSprite", &GlovesSprite::CoinsSprite);
}

void GlovesSprite::CheckCoins() {
    const int32_t n = StoredKeys::GlovesTextureNumber.Get();
    if (n >= LastGloves) {
        GetGameObject().SetActive(false);
        return;
    }
    const bool coins = OfferPrice::PayableWithCoins(n);
    const std::vector<const Sprite*>& faces = coins ? CoinsSprite : WatchAdSprite;
    // Step 2 shows picture 3, and a negative stored value counts as 0 and shows picture 1. Entry 0
    // is never shown.
    const size_t next = static_cast<size_t>(n < 0 ? 0 : n) + 1;
    // A shorter list is a set-up fault; the face stays as it is.
    if (next >= faces.size()) return;
    ShowFace(faces[next], coins ? std::optional<int32_t>(OfferPrice::Of(n)) : std::nullopt);
}
