#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"

// Holds the attribution service's app tokens; the service is not started by the game's own code.
class AdjustSdkInitializer : public Engine::Component {
public:
    std::string androidAppToken;
    std::string iosAppToken;

    static void Describe(Engine::FieldBuilder<AdjustSdkInitializer>& f) {
        f.Field("androidAppToken", &AdjustSdkInitializer::androidAppToken)
            .Field("iosAppToken", &AdjustSdkInitializer::iosAppToken);
    }

    void InitAdjust(const std::string& adjustAppToken);
};
