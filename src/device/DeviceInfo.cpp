/*
 * Fills the labels once, at start, with memory given in megabytes; a label that is not assigned is
 * skipped.
 */
#include "src/device/DeviceInfo.h"

#include <string>

#include "engine/device/Device.h"

using namespace Engine;

void DeviceInfo::Start() {
    if (cpuText) cpuText->text = "CPU: " + std::to_string(Device::ProcessorCount());
    if (gpuText) gpuText->text = "GPU: " + std::to_string(Device::GraphicsMemoryMB());
    if (ramText) ramText->text = "Ram: " + std::to_string(Device::SystemMemoryMB());
}
