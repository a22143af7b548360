#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Corvane::Tools {

// A multicast list of parameterless callbacks, raised in subscription order. Add returns the id that
// Remove takes, since callables cannot be compared.
class CvAction {
public:
    using Callback = std::function<void()>;

    int Add(Callback callback);
    void Remove(int id);
    bool HasSubscribers() const { return !_callbacks.empty(); }
    std::vector<Callback> Callbacks() const;
    // Raising without subscribers does nothing. Callbacks may subscribe or unsubscribe while it runs.
    void Invoke() const;

private:
    int _nextId = 1;
    std::vector<std::pair<int, Callback>> _callbacks;
};

}  // namespace Corvane::Tools
