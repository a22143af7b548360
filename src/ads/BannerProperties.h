/*
 * Groups the banner settings that travel inside a manager request.
 */
#pragma once

#include "src/ads/BannerAdPos.h"

struct BannerProperties {
    BannerAdPos BannerPosition = BannerAdPos::Top;
};
