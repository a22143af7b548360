/*
 * InitAdjust has an empty body, so calling it has no effect.
 */
#include "src/analytics/AdjustSdkInitializer.h"

void AdjustSdkInitializer::InitAdjust(const std::string& /*adjustAppToken*/) {}
