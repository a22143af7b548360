/*
 * Posts an interstitial request, without callbacks, on the ads facade's bus.
 */
#include "src/ads/CvAdDispatcher.h"

#include "src/ads/CvAdsEvent.h"

void CvAdDispatcher::ShowInterstitial() {
    CvAdsEvent::ShowInterstitial();
}
