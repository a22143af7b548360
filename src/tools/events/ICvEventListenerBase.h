#pragma once

namespace Corvane::Tools::Events {

// Marker of every bus subscriber. A subscriber that is destroyed leaves the bus on its own, so that
// the bus never calls into freed memory (the engine tears a world down without disable calls).
class ICvEventListenerBase {
public:
    ICvEventListenerBase() = default;
    ICvEventListenerBase(const ICvEventListenerBase&) = delete;
    ICvEventListenerBase& operator=(const ICvEventListenerBase&) = delete;
    virtual ~ICvEventListenerBase();
};

}  // namespace Corvane::Tools::Events
