#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBuilder.h"

namespace Corvane::Demo::Events::Scripts {

// Lets a user-interface control fire a named scene event.
class ExecuteEvent : public Engine::Component {
public:
    std::string eventName;

    static void Describe(Engine::FieldBuilder<ExecuteEvent>& f) {
        f.Field("eventName", &ExecuteEvent::eventName);
    }

    void Execute();
};

}  // namespace Corvane::Demo::Events::Scripts
