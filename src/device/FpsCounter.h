#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The measured frame rate, refreshed once a second of game time. It waits in scaled time and measures
// in real time, so it stands still while paused and then reports the average over the pause.
class FpsCounter : public Engine::Component {
public:
    static constexpr float Frequency = 1.0f;
    static constexpr int TargetFrameRate = 300;

    Engine::Ref<Engine::Text> text;

    static void Describe(Engine::FieldBuilder<FpsCounter>& f) { f.Field("text", &FpsCounter::text); }
    // "FPS: 60" for 120 frames in 2 s.
    static std::string FormatRate(uint64_t frames, double seconds);

    void Start() override;
    Engine::Routine FPS();

    const std::string& Shown() const { return _fps; }

private:
    std::string _fps;
};
