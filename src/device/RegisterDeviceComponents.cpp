/*
 * Binds the device components to the names they are registered under, in one function that holds
 * no state and takes no decision.
 */
#include "src/device/RegisterDeviceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/device/CanvasCameraAssigner.h"
#include "src/device/DeviceInfo.h"
#include "src/device/DiagnosticsOverlay.h"
#include "src/device/FpsCounter.h"
#include "src/device/GraphicalSettings.h"
#include "src/device/ScreenResolutionHandler.h"
#include "src/device/URPCameraSettings.h"

using Engine::ComponentRegistry;

void RegisterDeviceComponents() {
    // The string is written out apart from the type's identifier, so renaming a class leaves its
    // registered name unchanged until the string is edited too.
    ComponentRegistry::Register<GraphicalSettings>("GraphicalSettings");
    ComponentRegistry::Register<URPCameraSettings>("URPCameraSettings");
    ComponentRegistry::Register<ScreenResolutionHandler>("ScreenResolutionHandler");
    ComponentRegistry::Register<DeviceInfo>("DeviceInfo");
    ComponentRegistry::Register<FpsCounter>("FpsCounter");
    ComponentRegistry::Register<CanvasCameraAssigner>("CanvasCameraAssigner");
    ComponentRegistry::Register<DiagnosticsOverlay>("DiagnosticsOverlay");
}
