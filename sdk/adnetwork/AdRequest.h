/*
 * Carries the keywords of a load request, sorted and without duplicates.
 */
#pragma once

#include <set>
#include <string>

namespace LocalAds {

struct AdRequest {
    std::set<std::string> Keywords;
};

}  // namespace LocalAds
