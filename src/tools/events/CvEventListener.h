#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"
#include "src/tools/events/CvGameEvent.h"
#include "src/tools/events/ICvEventListener.h"

namespace Corvane::Tools::Events {

// Runs its callbacks when a CvGameEvent of its name is published.
class CvEventListener : public Engine::Component, public ICvEventListener<CvGameEvent> {
public:
    std::string eventName;
    // Scene callbacks; empty when none are wired.
    std::vector<std::function<void()>> onCvGameEvent;

    static void Describe(Engine::FieldBuilder<CvEventListener>& f) {
        f.Field("eventName", &CvEventListener::eventName)
            .Copied("onCvGameEvent", &CvEventListener::onCvGameEvent);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnCvEvent(CvGameEvent cvEventData) override;
};

}  // namespace Corvane::Tools::Events
