/*
 * Kinds of message the ads facade's bus record can carry.
 */
#pragma once

#include <cstdint>

enum class CvAdEvents : int32_t { ShowInterstitial = 0, ShowRewarded = 1, RewardAdAvailable = 2 };
