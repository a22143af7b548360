/*
 * Moves a component around a circle in its parent's space while a routine logs its position once
 * per period and a delayed call logs a closing line. Motion and reports share the same period, so
 * one report falls on each full turn.
 */
#include "DemoBeacon.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

using namespace Engine;

void DemoBeacon::Describe(FieldBuilder<DemoBeacon>& f) {
    f.Field("radius", &DemoBeacon::radius)
        .Field("period", &DemoBeacon::period)
        .Field("reports", &DemoBeacon::reports)
        .Field("callSign", &DemoBeacon::callSign);
}

void DemoBeacon::Start() {
    StartRoutine(ReportRoutine());
    // The extra half second puts the farewell after the last report: period 4 and 3 reports give
    // 12.5 s against 12 s.
    Invoke(&DemoBeacon::Farewell, period * static_cast<float>(reports) + 0.5f);
}

void DemoBeacon::Update() {
    float angle = static_cast<float>(Time::Now()) / period * 6.2831853f;
    GetTransform().SetLocalPosition(Vector3(std::cos(angle), 0, std::sin(angle)) * radius);
}

Routine DemoBeacon::ReportRoutine() {
    for (int i = 1; i <= reports; ++i) {
        co_await WaitSeconds(period);
        Vector3 p = GetTransform().Position();
        char text[160];
        std::snprintf(text, sizeof text, "%s: lap %d at (%.2f, %.2f, %.2f)", callSign.c_str(), i, p.x, p.y, p.z);
        Log::Info(text);
    }
}

void DemoBeacon::Farewell() { Log::Info(callSign + ": all laps done"); }
