/*
 * Loads and shows app-open ads through the shared full-screen code. Show passes no reward
 * callback, so a finished countdown is recorded as shown.
 */
#include "sdk/adnetwork/AppOpenAd.h"

namespace LocalAds {

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadFormat<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(callback), [](ResponseInfo info) {
        return std::shared_ptr<AppOpenAd>(new AppOpenAd(std::move(info)));
    });
}

void AppOpenAd::Show() {
    Present(nullptr);
}

}  // namespace LocalAds
