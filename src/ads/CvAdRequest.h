#pragma once

#include "sdk/adnetwork/AdRequest.h"

// The requests the ad units send.
class CvAdRequest {
public:
    // The network's sample keyword for this engine's plug-in.
    static constexpr const char* SampleKeyword = "quellmark-localads-sample";

    static LocalAds::AdRequest WithSampleKeyword() { return LocalAds::AdRequest{{SampleKeyword}}; }
};
