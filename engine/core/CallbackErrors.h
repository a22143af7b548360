#pragma once

#include <string_view>

namespace Engine {

class Component;

// An exception that escapes a component's callback is logged with the object and the component, and the
// frame goes on, as players expect of a shipped game. A world can make it fatal instead (tests).
class CallbackErrors {
public:
    // Call from inside a catch block. `component` is null when the callback destroyed it. Rethrows when
    // the current world treats callback errors as fatal.
    static void Report(const Component* component, std::string_view callback);
};

}  // namespace Engine
