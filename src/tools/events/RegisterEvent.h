#pragma once

#include "src/tools/events/CvEventManager.h"

namespace Corvane::Tools::Events {

// The calls listeners make on themselves when enabled and disabled.
class RegisterEvent {
public:
    template <CvEventRecord T>
    static void CvEventStartListening(ICvEventListener<T>* caller) {
        CvEventManager::AddListener<T>(caller);
    }
    template <CvEventRecord T>
    static void CvEventStopListening(ICvEventListener<T>* caller) {
        CvEventManager::RemoveListener<T>(caller);
    }
};

}  // namespace Corvane::Tools::Events
