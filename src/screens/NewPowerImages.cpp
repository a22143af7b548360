/*
 * Shows progress towards the next power after a won level. Enabling the panel picks the next
 * button, then looks up the level's row in a fixed table, which gives the pictures, the fill
 * animation, the percentage text and, for some rows, a stored key to set. Levels outside the table
 * change the buttons and nothing else.
 */
#include "src/screens/NewPowerImages.h"

#include <array>
#include <optional>

#include "engine/tween/Tween.h"
#include "src/game/GameplayController.h"
#include "src/game/StoredKeys.h"
#include "src/screens/PanelButtons.h"

using namespace Engine;

namespace {

// The values index the picture arrays in OnEnable, so their order must match the order of the
// sprites there.
enum class ComingPower { Water, Leaf, Stone, Thunder };

struct Progress {
    ComingPower power;
    // Fill of the faded picture at the start and end of the animation. It shrinks as the
    // percentage grows, and each row of a power starts where its previous one ended.
    float from;
    float to;
    const char* percentage;
    // Null in rows that store nothing.
    const StoredKey* granted;
};

// Row v - 1 for the visual level v just won.
constexpr std::array<Progress, 8> Table{{
    {ComingPower::Water, 1, 0, "100%", &StoredKeys::WaterPower},
    {ComingPower::Leaf, 1, 0, "100%", &StoredKeys::LeafPower},
    {ComingPower::Stone, 1, 0.66f, "33%", nullptr},
    {ComingPower::Stone, 0.66f, 0.33f, "66%", nullptr},
    {ComingPower::Stone, 0.33f, 0, "100%", nullptr},
    {ComingPower::Thunder, 1, 0.66f, "33%", nullptr},
    {ComingPower::Thunder, 0.66f, 0.33f, "66%", nullptr},
    {ComingPower::Thunder, 0.33f, 0, "100%", nullptr},
}};

void Show(const Ref<Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void NewPowerImages::Describe(FieldBuilder<NewPowerImages>& f) {
    f.Field("percentageTxt", &NewPowerImages::percentageTxt)
        .Field("PowerImage", &NewPowerImages::PowerImage)
        .Field("fadePowerImage", &NewPowerImages::fadePowerImage)
        .Field("waterSprite", &NewPowerImages::waterSprite)
        .Field("leafSprite", &NewPowerImages::leafSprite)
        .Field("stoneSprite", &NewPowerImages::stoneSprite)
        .Field("thunderSprite", &NewPowerImages::thunderSprite)
        .Field("fadeWaterSprite", &NewPowerImages::fadeWaterSprite)
        .Field("fadeLeafSprite", &NewPowerImages::fadeLeafSprite)
        .Field("fadeStoneSprite", &NewPowerImages::fadeStoneSprite)
        .Field("fadeThunderSprite", &NewPowerImages::fadeThunderSprite)
        .Field("NextBtnAd", &NewPowerImages::NextBtnAd)
        .Field("NextBtnSimple", &NewPowerImages::NextBtnSimple);
}

void NewPowerImages::OnEnable() {
    // The panel shows before the level number advances: v is the level just won.
    const int32_t v = GameplayController::SelectedVisualLevel();
    const bool forAd = OffersPowerForAd(v);
    // Exactly one of the two buttons is shown, and this happens before the range check so that it
    // holds for levels beyond the table too.
    Show(NextBtnAd, forAd);
    Show(NextBtnSimple, !forAd);
    if (v < 1 || v > static_cast<int32_t>(Table.size())) return;
    // Level 4 reads row 3: the stone pictures, a fill running from 0.66 to 0.33, and the text
    // "66%".
    const Progress& row = Table[static_cast<size_t>(v - 1)];
    const std::array<const Sprite*, 4> pictures{waterSprite, leafSprite, stoneSprite, thunderSprite};
    const std::array<const Sprite*, 4> fades{fadeWaterSprite, fadeLeafSprite, fadeStoneSprite,
                                             fadeThunderSprite};
    const auto index = static_cast<size_t>(row.power);
    if (PowerImage) PowerImage->SetSprite(pictures[index]);
    if (fadePowerImage) {
        fadePowerImage->SetSprite(fades[index]);
        // The fill is set first so that the tween starts from this row's value rather than from
        // what an earlier showing left.
        fadePowerImage->SetFillAmount(row.from);
        Tween::Fill(*fadePowerImage, row.to, FillTime);
    }
    if (percentageTxt) percentageTxt->text = row.percentage;
    // The power is stored as soon as the panel is enabled, without waiting for the animation or a
    // button.
    if (row.granted) row.granted->Set(1);
}

void NewPowerImages::OnDisable() {
    PanelButtons::ReenableFirstButton(GetGameObject());
}
