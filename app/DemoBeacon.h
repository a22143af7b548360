#pragma once

#include <string>

#include "engine/core/World.h"

// The start-up demo: a beacon that circles its post and reports in on a routine and a delayed call.
class DemoBeacon : public Engine::Component {
public:
    float radius = 2;
    float period = 4;
    int reports = 3;
    std::string callSign = "beacon";

    static void Describe(Engine::FieldBuilder<DemoBeacon>& f);

    void Start() override;
    void Update() override;

private:
    Engine::Routine ReportRoutine();
    void Farewell();
};
