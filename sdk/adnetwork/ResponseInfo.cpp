/*
 * Joins an ad response's three strings into one line of text.
 */
#include "sdk/adnetwork/ResponseInfo.h"

namespace LocalAds {

std::string ResponseInfo::ToString() const {
    return "{ ResponseId: " + ResponseId + ", AdUnitId: " + AdUnitId + ", Adapter: " + AdapterName + " }";
}

}  // namespace LocalAds
