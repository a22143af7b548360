/*
 * Carries the quality profile over to the camera on the same object. Update polls the static
 * profile in GraphicalSettings and compares it with the copy kept here, so a change needs no
 * callback to reach the camera.
 */
#include "src/device/URPCameraSettings.h"

#include <stdexcept>
#include <string>

using namespace Engine;

void URPCameraSettings::Describe(FieldBuilder<URPCameraSettings>& f) {
    f.Field("low", &URPCameraSettings::low)
        .Field("medium", &URPCameraSettings::medium)
        .Field("high", &URPCameraSettings::high);
}

void URPCameraSettings::Start() {
    InIt();
}

void URPCameraSettings::Update() {
    // The update that looks for the camera compares nothing, so a profile is not marked as applied
    // while there is no camera to receive it.
    if (!_cameraData) {
        InIt();
        return;
    }
    if (currentProfile != GraphicalSettings::CurrentProfile()) {
        currentProfile = GraphicalSettings::CurrentProfile();
        UpdateData();
    }
}

void URPCameraSettings::InIt() {
    if (!_cameraData) _cameraData = GetComponent<Camera>();
}

void URPCameraSettings::UpdateData() {
    switch (GraphicalSettings::CurrentProfile()) {
        case ProfileType::Low:
            ApplySettings(low);
            return;
        case ProfileType::Medium:
            ApplySettings(medium);
            return;
        case ProfileType::High:
            ApplySettings(high);
            return;
    }
    throw std::out_of_range("ProfileType " +
                            std::to_string(static_cast<int>(GraphicalSettings::CurrentProfile())) +
                            " is out of range");
}

void URPCameraSettings::ApplySettings(const UrpCameraStr& data) {
    // A direct call also marks the profile in force as handled, so Update leaves the given data in
    // place until the profile changes.
    currentProfile = GraphicalSettings::CurrentProfile();
    if (!_cameraData) return;
    _cameraData->antialiasing = data.antialiasingMode;
    _cameraData->renderPostProcessing = data.postProcessing;
    _cameraData->antialiasingQuality = data.antialiasingQuality;
}
