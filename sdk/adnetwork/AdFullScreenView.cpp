/*
 * Lays out the full-screen ad once and then mirrors the overlay's state into it. Build creates the
 * widget tree and keeps references to the parts that change; Sync shows or hides the tree and,
 * while it is visible, refreshes the texts, the close button, its ring and the card's scale. The
 * layout is in canvas units while the overlay's rectangle and the screen are in pixels, so Sync
 * divides by `scale` to compare them.
 */
#include "sdk/adnetwork/AdFullScreenView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdWidgets.h"

namespace LocalAds {

using namespace Engine;

namespace {

// The card is laid out in canvas units (1080 across the short side of the screen).
constexpr Vector2 kCardSize{860, 1060};
// Kept free at the screen's sides and between the card and the close button's lower edge.
constexpr float kCardMargin = 40;

const Color kBackdrop{0.035f, 0.043f, 0.075f, 0.94f};
const Color kCreative{0.62f, 0.4f, 1.0f, 1};
const Color kAccent{0.48f, 0.2f, 0.9f, 1};
const Color kPressed{0.8f, 0.8f, 0.85f, 1};
const Color kMuted{0.3f, 0.33f, 0.4f, 1};

// Seconds are rounded up, so 4.2 left reads "5 s" and "1 s" stays until the countdown reaches
// zero. Only the rewarded format speaks of a reward.
std::string CountdownText(AdFormat kind, float secondsLeft) {
    const bool rewarded = kind == AdFormat::Rewarded;
    if (secondsLeft <= 0) return rewarded ? "Reward granted" : "Close the ad to continue";
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
    return (rewarded ? "Reward in " : "Ad ends in ") + seconds;
}

}  // namespace

void AdFullScreenView::Build(GameObject& parent) {
    GameObject* root = AdWidgets::Fill(parent, "Ad");
    // Takes the pointer everywhere, so that no tap reaches the game while the ad is up.
    AdWidgets::AddImage(*root, "white", kBackdrop, true);
    AdWidgets::AddTapButton(*root, Color::White());
    _root = root;

    GameObject* card = AdWidgets::Element(*root, "Card", Vector2(0.5f), Vector2(0), kCardSize);
    AdWidgets::AddImage(*card, "panel", Color::White());
    _card = card;
    // The offset from the card's top left corner is a margin of 44 plus half the badge: 150 / 2 =
    // 75 across, and 75 / 2 rounded up to 38 down.
    AdWidgets::AddImage(*AdWidgets::Element(*card, "Badge", {0, 1}, {44 + 75, -44 - 38}, {150, 75}),
                        "ad_badge", Color::White());

    GameObject* creative = AdWidgets::Element(*card, "Creative", {0.5f, 1}, {0, -400}, {780, 520});
    AdWidgets::AddImage(*creative, "panel_dark", kCreative);
    AdWidgets::AddLabel(*AdWidgets::Element(*creative, "Title", Vector2(0.5f), {0, 50}, {700, 160}),
                        "Test ad", 124, Color::White());
    _format =
        AdWidgets::AddLabel(*AdWidgets::Element(*creative, "Format", Vector2(0.5f), {0, -80}, {700, 80}), "",
                            56, Color(0.88f, 0.84f, 1, 1));

    _countdown = AdWidgets::AddLabel(*AdWidgets::Element(*card, "Countdown", {0.5f, 1}, {0, -740}, {780, 80}),
                                     "", 50, kMuted);

    GameObject* action = AdWidgets::Element(*card, "Action", {0.5f, 0}, {0, 130}, {780, 140});
    AdWidgets::AddImage(*action, "button", kAccent, true);
    AdWidgets::AddTapButton(*action, kPressed);
    AdWidgets::AddLabel(*AdWidgets::Element(*action, "Label", Vector2(0.5f), {0, 4}, {700, 110}),
                        "Learn more", 60, Color::White());

    // Zero size for now; Sync places it from the overlay's rectangle.
    GameObject* close = AdWidgets::Element(*root, "Close", Vector2(0), Vector2(0), Vector2(0));
    AdWidgets::AddImage(*close, "round", Color(0.2f, 0.22f, 0.28f, 1), true);
    // The listener captures nothing, so it does not depend on this view staying at the same
    // address or alive.
    close->AddComponent<Button>()->onClick.AddListener([] { AdOverlay::PressClose(); });
    AdWidgets::AddLabel(*AdWidgets::Fill(*close, "X"), "\u2715", 200, Color::White());
    _close = close;
    // Sized so that the ring's stroke circles just outside the button.
    Image* ring = AdWidgets::AddImage(*AdWidgets::Fill(*close, "Ring"), "ring", Color::White());
    // A radial fill lets Sync show the remaining time as a share of the circle.
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    _ring = ring;
}

void AdFullScreenView::Sync(const AdOverlay& overlay, float scale) {
    if (!_root) return;
    _root->SetActive(overlay.visible);
    // While hidden, the widgets keep their last values; they are refreshed in the same call that
    // shows them again.
    if (!overlay.visible) return;

    _format->text = FormatName(overlay.kind);
    _countdown->text = CountdownText(overlay.kind, overlay.secondsLeft);

    auto* closeRect = _close->GetComponent<RectTransform>();
    AdWidgets::PlaceAt(*closeRect, overlay.closeButton, scale);
    const float closeSize = closeRect->sizeDelta.y;
    // The cross is the only text under the close button, so the search finds it; a second text
    // there could be picked instead.
    _close->GetComponentInChildren<Text>()->fontSize = static_cast<int>(closeSize * 0.5f);
    _ring->GetComponent<RectTransform>()->sizeDelta = Vector2(0.28f * closeSize);

    // Find, unlike Get, does not create the network just to draw. Without a network or with a zero
    // countdown the total is 0, and the ring stays empty instead of dividing by zero. With 2 of 5
    // seconds left it is filled to 0.4.
    const AdNetworkSystem* network = AdNetworkSystem::Find();
    const double total = network ? network->Settings().countdownSeconds : 0;
    _ring->SetFillAmount(total > 0 ? static_cast<float>(overlay.secondsLeft / total) : 0);

    // The card keeps clear of the close button above and below it, shrinking on short screens.
    const Vector2 screen = Vector2(Screen::Width(), Screen::Height()) / scale;
    const float closeBottom = (overlay.closeButton.y + overlay.closeButton.height) / scale;
    // The card is centred, so the space above it is reserved below as well. On a canvas of 1920 by
    // 1080 with closeBottom at 160, the height allows (1080 - 2 * 200) / 1060 = 0.64 and the width
    // more than 1, so the card shrinks to 0.64.
    const float fit = std::min({1.0f, (screen.y - 2 * (closeBottom + kCardMargin)) / kCardSize.y,
                                (screen.x - 2 * kCardMargin) / kCardSize.x});
    // The floor keeps the scale positive when there is no room left; a negative one would mirror
    // the card.
    _card->GetTransform().SetLocalScale(Vector3(std::max(fit, 0.1f), std::max(fit, 0.1f), 1));
}

}  // namespace LocalAds
