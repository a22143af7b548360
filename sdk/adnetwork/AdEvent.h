#pragma once

#include <functional>
#include <vector>

namespace LocalAds {

// An SDK event: handlers are called in the order they were added.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }

    // Over a copy, so that a handler may add handlers or destroy the ad that raises the event.
    void Raise(const Args&... args) const {
        std::vector<Handler> handlers = _handlers;
        for (const Handler& handler : handlers) {
            if (handler) handler(args...);
        }
    }

private:
    std::vector<Handler> _handlers;
};

}  // namespace LocalAds
