/*
 * Runs a full-screen ad from presentation through countdown and reward to closing. Present puts
 * the ad in the system's single showing slot, Tick compares the time since opening with the
 * settings, and Close empties the slot. Events are posted to the system instead of being raised on
 * the spot, so handlers don't run inside these methods. Outcomes are recorded immediately, without
 * waiting for the events.
 */
#include "sdk/adnetwork/FullScreenAd.h"

#include <algorithm>

#include "sdk/adnetwork/AdNetworkSystem.h"
#include "sdk/adnetwork/AdShowRecords.h"

namespace LocalAds {

void FullScreenAd::RequestLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                               std::function<void(std::optional<AdError>, ResponseInfo)> done) {
    AdNetworkSystem::Get().RequestLoad(format, adUnitId, request, std::move(done));
}

void FullScreenAd::Destroy() {
    _destroyed = true;
    AdNetworkSystem* system = AdNetworkSystem::Find();
    // Another ad may hold the slot, and it must stay up.
    if (system && system->Showing().get() == this) system->SetShowing(nullptr);
}

void FullScreenAd::Deliver(std::function<void(FullScreenAd&)> raise) {
    // Holds the ad alive until the event runs, and checks for destruction at that moment, so
    // events still queued when Destroy is called are dropped.
    AdNetworkSystem::Get().Post(0, [self = shared_from_this(), raise = std::move(raise)] {
        if (!self->_destroyed) raise(*self);
    });
}

void FullScreenAd::Record(AdOutcome outcome) const {
    AdShowRecords::Append(_format, _responseInfo ? _responseInfo->AdUnitId : std::string(), outcome);
}

void FullScreenAd::Fail(AdError error) {
    Record(AdOutcome::Failed);
    Deliver([error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Raise(error); });
}

void FullScreenAd::Present(std::function<void(Reward)> onReward) {
    AdNetworkSystem& system = AdNetworkSystem::Get();
    if (_destroyed) return;
    if (_shown) {
        Fail({4, "The ad has already been shown."});
        return;
    }
    // Refused before the ad is marked as shown, so it can be presented again once the slot is
    // free.
    if (system.Showing()) {
        Fail({5, "Another full-screen ad is showing."});
        return;
    }
    // Marked before the settings can make opening fail, so a failed opening uses the ad up as
    // well.
    _shown = true;
    if (system.Settings().failToOpen) {
        Fail({6, "The ad could not present its full-screen content."});
        return;
    }
    _onReward = std::move(onReward);
    // The opening time must be set before the ad takes the slot, because the countdown is measured
    // from it.
    _openedAt = system.Now();
    system.SetShowing(shared_from_this());
    AdValue value{system.Settings().paidValueMicros, system.Settings().currencyCode};
    Deliver([](FullScreenAd& ad) { ad.OnAdFullScreenContentOpened.Raise(); });
    Deliver([](FullScreenAd& ad) { ad.OnAdImpressionRecorded.Raise(); });
    Deliver([value](FullScreenAd& ad) { ad.OnAdPaid.Raise(value); });
}

double FullScreenAd::SecondsLeft() const {
    AdNetworkSystem& system = AdNetworkSystem::Get();
    return std::max(0.0, _openedAt + system.Settings().countdownSeconds - system.Now());
}

void FullScreenAd::Tick(double now) {
    const AdNetworkSettings& settings = AdNetworkSystem::Get().Settings();
    const double elapsed = now - _openedAt;
    const auto& closeAfter = settings.closeEarlyAfterSeconds;
    const bool playerCloses = closeAfter && elapsed >= *closeAfter;
    // Compares the settings, not the elapsed time, so a late tick can't grant a reward the player
    // closed too early for. With a countdown of 5 and closing after 3, a first tick at 6 closes
    // without reward; with closing after 5, the reward comes first and the ad closes in the same
    // tick.
    const bool closesBeforeCountdown = playerCloses && *closeAfter < settings.countdownSeconds;
    if (!_countdownEnded && elapsed >= settings.countdownSeconds && !closesBeforeCountdown) {
        _countdownEnded = true;
        Record(_onReward ? AdOutcome::RewardGranted : AdOutcome::Shown);
        if (_onReward) {
            auto onReward = _onReward;
            // Posted before the closed event, even when both come from one tick.
            Deliver([onReward](FullScreenAd&) { onReward(Reward{"reward", 1}); });
        }
    }
    if (playerCloses) {
        Close();
        return;
    }
    const auto& autoClose = settings.autoCloseAfterSeconds;
    // Counted from the end of the countdown: 5 seconds plus 2 closes at 7.
    if (_countdownEnded && autoClose && elapsed >= settings.countdownSeconds + *autoClose) Close();
}

void FullScreenAd::PressClose() {
    Close();
}

void FullScreenAd::Click() {
    Deliver([](FullScreenAd& ad) { ad.OnAdClicked.Raise(); });
}

void FullScreenAd::Close() {
    AdNetworkSystem& system = AdNetworkSystem::Get();
    // Makes a repeated close harmless: no second record or closed event.
    if (system.Showing().get() != this) return;
    system.SetShowing(nullptr);
    // Once the countdown has ended, Tick has already recorded the outcome.
    if (!_countdownEnded) Record(AdOutcome::ClosedEarly);
    Deliver([](FullScreenAd& ad) { ad.OnAdFullScreenContentClosed.Raise(); });
}

}  // namespace LocalAds
