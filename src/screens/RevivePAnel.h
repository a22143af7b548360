#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The revive offer's five-second countdown: a number and a draining bar; when it runs out the part of
// the panel that offers the revive by advertisement is hidden. The label's text is the countdown's state.
class RevivePAnel : public Engine::Component {
public:
    static constexpr const char* StartText = "5";
    static constexpr const char* EndText = "0";
    static constexpr float StepSeconds = 1.0f;

    Engine::Ref<Engine::Text> ReviveTime;
    Engine::Ref<Engine::Image> ReviveBar;
    Engine::Ref<Engine::GameObject> AdData;

    static void Describe(Engine::FieldBuilder<RevivePAnel>& f);

    void OnEnable() override;

    // Waits a second, steps the number and the bar, and starts itself again until the number reads 0.
    Engine::Routine ReduceTimeBy1Sec();

private:
    // One step of the label; a text outside "1" to "5" is left as it is.
    void Step();
};
