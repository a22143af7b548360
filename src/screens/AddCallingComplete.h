#pragma once

#include "engine/core/GameObject.h"

// Notes in the log when the object it marks goes away.
class AddCallingComplete : public Engine::Component {
public:
    void OnDisable() override;
};
