#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Shows the processor count, graphics memory and system memory on three labels.
class DeviceInfo : public Engine::Component {
public:
    Engine::Ref<Engine::Text> cpuText;
    Engine::Ref<Engine::Text> gpuText;
    Engine::Ref<Engine::Text> ramText;

    static void Describe(Engine::FieldBuilder<DeviceInfo>& f) {
        f.Field("cpuText", &DeviceInfo::cpuText)
            .Field("gpuText", &DeviceInfo::gpuText)
            .Field("ramText", &DeviceInfo::ramText);
    }

    void Start() override;
};
