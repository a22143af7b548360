/*
 * Builds the banner's widgets once and fits them to a pixel rectangle later. Build leaves the
 * root, badge and label at zero size; Show activates the root, places it and derives the inner
 * sizes from the resulting height in canvas units. Hide only deactivates, so the next Show reuses
 * the same objects.
 */
#include "sdk/adnetwork/AdBannerStrip.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/adnetwork/AdWidgets.h"

namespace LocalAds {

using namespace Engine;

AdBannerStrip AdBannerStrip::Build(GameObject& parent) {
    AdBannerStrip strip;
    GameObject* root = AdWidgets::Element(parent, "Banner", Vector2(0), Vector2(0), Vector2(0));
    AdWidgets::AddImage(*root, "white", Color(0.76f, 0.79f, 0.85f, 1), true);
    AdWidgets::AddTapButton(*root, Color(0.9f, 0.9f, 0.93f, 1));
    AdWidgets::AddImage(*AdWidgets::Fill(*root, "Face", 2), "white", Color(0.97f, 0.975f, 0.985f, 1));
    strip._root = root;
    GameObject* badge = AdWidgets::Element(*root, "Badge", {0, 0.5f}, Vector2(0), Vector2(0));
    AdWidgets::AddImage(*badge, "ad_badge", Color::White());
    strip._badge = badge;
    GameObject* label = AdWidgets::Element(*root, "Label", Vector2(0.5f), Vector2(0), Vector2(0));
    AdWidgets::AddLabel(*label, "Test ad", 40, Color(0.17f, 0.19f, 0.25f, 1));
    strip._label = label;
    return strip;
}

void AdBannerStrip::Show(const AdRect& pixels, float scale) {
    // A strip that was never built has no root, and Show does nothing.
    if (!_root) return;
    _root->SetActive(true);
    auto* rect = _root->GetComponent<RectTransform>();
    AdWidgets::PlaceAt(*rect, pixels, scale);
    const Vector2 size = rect->sizeDelta;

    // The badge at the left edge at half the strip's height, the label centred in the rest.
    const float badgeHeight = 0.5f * size.y;
    auto* badge = _badge->GetComponent<RectTransform>();
    // The badge is twice as wide as high. In a strip 100 high it is 100 by 50, at x = 30 + 50 =
    // 80.
    badge->sizeDelta = Vector2(2 * badgeHeight, badgeHeight);
    badge->anchoredPosition = Vector2(0.3f * size.y + badgeHeight, 0);
    auto* label = _label->GetComponent<RectTransform>();
    // The badge's space is taken off both sides to keep the label centred: a 600 by 100 strip
    // leaves 600 - 2 * (30 + 100) = 340.
    label->sizeDelta = Vector2(size.x - 2 * (0.3f * size.y + 2 * badgeHeight), 0.8f * size.y);
    _label->GetComponent<Text>()->fontSize = static_cast<int>(0.42f * size.y);
}

void AdBannerStrip::Hide() {
    if (_root) _root->SetActive(false);
}

}  // namespace LocalAds
