/*
 * Formats an error as one line, such as "Code: 3, Message: No fill."
 */
#include "sdk/adnetwork/AdError.h"

namespace LocalAds {

std::string AdError::ToString() const {
    return "Code: " + std::to_string(Code) + ", Message: " + Message;
}

}  // namespace LocalAds
