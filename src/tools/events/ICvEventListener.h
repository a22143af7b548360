#pragma once

#include "src/tools/events/ICvEventListenerBase.h"

namespace Corvane::Tools::Events {

// A subscriber of the record type T. Virtual inheritance keeps one marker per object, so an object
// that listens to several record types has one identity on the bus.
template <class T>
class ICvEventListener : public virtual ICvEventListenerBase {
public:
    // Called with the subscriber's own copy of the published record.
    virtual void OnCvEvent(T cvEventData) = 0;
};

}  // namespace Corvane::Tools::Events
