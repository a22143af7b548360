#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/adnetwork/AdError.h"
#include "sdk/adnetwork/AdEvent.h"
#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/AdRequest.h"
#include "sdk/adnetwork/AdShowRecords.h"
#include "sdk/adnetwork/AdValue.h"
#include "sdk/adnetwork/ResponseInfo.h"
#include "sdk/adnetwork/Reward.h"

namespace LocalAds {

// What interstitial, rewarded and app-open ads share: one show, the full-screen overlay with its
// countdown, and the full-screen events. Every event reaches the handlers from the frame pump.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdError> OnAdFullScreenContentFailed;

    // An ad shows once.
    bool CanShowAd() const { return !_shown && !_destroyed; }
    // No event reaches the handlers afterwards; an ad that is up leaves the screen.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    // Shown and not destroyed: on screen, or just closed with its closed event still to come.
    bool IsShown() const { return _shown && !_destroyed; }
    std::optional<ResponseInfo> GetResponseInfo() const { return _responseInfo; }
    AdFormat Format() const { return _format; }

    // While it is up (the overlay's calls).
    double SecondsLeft() const;
    void PressClose();
    void Click();
    // Runs the countdown, the reward and the settings' closing; called by the frame pump.
    void Tick(double now);

protected:
    FullScreenAd(AdFormat format, ResponseInfo responseInfo)
        : _format(format), _responseInfo(std::move(responseInfo)) {}

    void Present(std::function<void(Reward)> onReward);

    // Each format's Load: the ad made by `make`, or null with the error.
    template <class Ad>
    static void LoadFormat(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                           std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> callback,
                           std::shared_ptr<Ad> (*make)(ResponseInfo)) {
        RequestLoad(format, adUnitId, request,
                    [callback = std::move(callback), make](std::optional<AdError> error, ResponseInfo info) {
                        if (error) {
                            callback(nullptr, error);
                        } else {
                            callback(make(std::move(info)), std::nullopt);
                        }
                    });
    }

private:
    static void RequestLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                            std::function<void(std::optional<AdError>, ResponseInfo)> done);
    void Close();
    void Fail(AdError error);
    // One line of adnetwork.jsonl for this showing.
    void Record(AdOutcome outcome) const;
    void Deliver(std::function<void(FullScreenAd&)> raise);

    AdFormat _format;
    std::optional<ResponseInfo> _responseInfo;
    bool _shown = false;
    bool _destroyed = false;
    bool _countdownEnded = false;
    double _openedAt = 0;
    std::function<void(Reward)> _onReward;
};

}  // namespace LocalAds
