#pragma once

#include "engine/core/FieldBuilder.h"
#include "engine/ui/Text.h"

class Fire;

// Shows the name of the power the next cast uses.
class SelectedPowerText : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;
    Engine::Ref<::Fire> fire;

    static void Describe(Engine::FieldBuilder<SelectedPowerText>& f);

    void Update() override;
};
