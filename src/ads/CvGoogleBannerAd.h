/*
 * Holds the settings and state of one banner. Size and custom position are read when
 * CreateBannerView builds the view, not at each load. The view pointer is null before the first
 * creation and after DestroyAd, and the visibility is recorded beside it rather than asked of it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "sdk/adnetwork/AdPosition.h"
#include "sdk/adnetwork/BannerView.h"

// The banner unit: one banner view at a standard or custom position and size, loaded once when the
// network is ready.
class CvGoogleBannerAd {
public:
    enum class VisibilityStatus { Visible = 0, Hidden = 1 };

    struct Vector2Int {
        int x = 0;
        int y = 0;
        static void Describe(Engine::FieldBuilder<Vector2Int>& f) {
            f.Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
        }
    };

    std::string adUnitId = "ca-app-pub-3940256099942544/6300978111";
    LocalAds::AdPosition bannerAdPosition = LocalAds::AdPosition::Bottom;
    Vector2Int customPosition{0, 50};
    Vector2Int customSize{320, 50};
    // Makes CreateBannerView use customPosition in place of bannerAdPosition.
    bool hasCustomPosition = false;
    // Makes CreateBannerView use customSize; while it is false, the 320 by 50 above is ignored and
    // the standard banner size applies.
    bool hasCustomSize = false;

    static void Describe(Engine::FieldBuilder<CvGoogleBannerAd>& f) {
        f.Field("adUnitId", &CvGoogleBannerAd::adUnitId)
            .Field("bannerAdPosition", &CvGoogleBannerAd::bannerAdPosition)
            .Field("customPosition", &CvGoogleBannerAd::customPosition)
            .Field("customSize", &CvGoogleBannerAd::customSize)
            .Field("hasCustomPosition", &CvGoogleBannerAd::hasCustomPosition)
            .Field("hasCustomSize", &CvGoogleBannerAd::hasCustomSize);
    }

    void LoadAd();
    void CreateBannerView();
    void DestroyAd();
    void Hide();
    void UnHide();
    void ChangeBannerPosition(LocalAds::AdPosition bannerPos);

    // May be null, so callers must check before use.
    const std::shared_ptr<LocalAds::BannerView>& View() const { return _bannerView; }
    VisibilityStatus Visibility() const { return _visibilityStatus; }

private:
    void ListenToAdEvents();

    // Shared rather than unique so that the load handler can watch it through a weak pointer.
    std::shared_ptr<LocalAds::BannerView> _bannerView;
    VisibilityStatus _visibilityStatus = VisibilityStatus::Visible;
};
