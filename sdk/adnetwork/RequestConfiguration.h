#pragma once

namespace LocalAds {

// Options that apply to every request.
struct RequestConfiguration {
    bool SameAppKeyEnabled = true;
};

}  // namespace LocalAds
