/*
 * Holds a banner's placement, visibility flags and last response, and derives from them whether
 * and where it is drawn. Create comes first, then LoadAd; Show and Hide may be called before the
 * load finishes, since they just set a flag that IsDrawn reads. Destroy is final, as nothing in
 * the class clears its flag.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/adnetwork/AdError.h"
#include "sdk/adnetwork/AdEvent.h"
#include "sdk/adnetwork/AdPosition.h"
#include "sdk/adnetwork/AdRect.h"
#include "sdk/adnetwork/AdRequest.h"
#include "sdk/adnetwork/AdSize.h"
#include "sdk/adnetwork/AdValue.h"
#include "sdk/adnetwork/ResponseInfo.h"

namespace LocalAds {

// A banner strip at a standard position or at x/y (points). A loaded banner is shown until hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, int x, int y);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;

    // May be called again on the same view; a success replaces the stored response.
    void LoadAd(const AdRequest& request);
    void Show() { _hidden = false; }
    void Hide() { _hidden = true; }
    void SetPosition(AdPosition position);
    void SetPosition(int x, int y);
    // Sets the flag without freeing the view: pending callbacks see it and raise nothing more.
    void Destroy() { _destroyed = true; }
    std::optional<ResponseInfo> GetResponseInfo() const { return _responseInfo; }

    AdSize Size() const { return _size; }
    // Absent while the view sits at a custom x/y.
    std::optional<AdPosition> Position() const { return _position; }
    // The last custom position in points; it keeps its value when a standard position takes over.
    int X() const { return _x; }
    int Y() const { return _y; }
    // Stays true after hiding or destroying, so use IsDrawn to ask what is on screen.
    bool IsLoaded() const { return _responseInfo.has_value(); }
    bool IsHidden() const { return _hidden; }
    bool IsDestroyed() const { return _destroyed; }
    // On screen: loaded, not hidden, not destroyed.
    bool IsDrawn() const { return IsLoaded() && !_hidden && !_destroyed; }
    // Computed from the screen's size and dpi at the time of the call, so it follows a resize or
    // rotation.
    AdRect PixelRect() const;
    void Click();

private:
    // Private, so that views come from Create and are owned by a shared pointer from the start.
    BannerView(std::string adUnitId, AdSize size) : _adUnitId(std::move(adUnitId)), _size(size) {}
    static std::shared_ptr<BannerView> Register(BannerView* view);

    std::string _adUnitId;
    AdSize _size;
    // Decides which placement counts: when set it wins over x/y.
    std::optional<AdPosition> _position;
    int _x = 0;
    int _y = 0;
    bool _hidden = false;
    bool _destroyed = false;
    std::optional<ResponseInfo> _responseInfo;
};

}  // namespace LocalAds
