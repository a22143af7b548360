/*
 * Chooses one of three render-pipeline assets and installs it. Start and SetQualityChoice both
 * lead to ChooseUrpProfile, which prefers a valid stored choice and otherwise rates the device by
 * its system and graphics memory. Without a current render pipeline that step is skipped, though
 * the frame rate or the choice is still set.
 */
#include "src/device/GraphicalSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/render/GraphicsSettings.h"

using namespace Engine;

void GraphicalSettings::Describe(FieldBuilder<GraphicalSettings>& f) {
    f.Field("low", &GraphicalSettings::low)
        .Field("medium", &GraphicalSettings::medium)
        .Field("high", &GraphicalSettings::high)
        .Field("highEndDevice", &GraphicalSettings::highEndDevice)
        .Field("mediocreDevice", &GraphicalSettings::mediocreDevice);
}

// High needs both memory figures to reach the upper limits, while one figure below the lower
// limits is enough for Low. With limits of 6000 and 2000 MB above and 3000 and 1000 MB below, a
// device with 8000 MB RAM and 1500 MB graphics memory is Medium; with 500 MB graphics memory it is
// Low.
GraphicalSettings::ProfileType GraphicalSettings::Rate(int ramMB, int gpuMB, const DeviceStr& highEnd,
                                                       const DeviceStr& mediocre) {
    if (ramMB >= highEnd.minRam && gpuMB >= highEnd.minGpuMemory) return ProfileType::High;
    if (ramMB < mediocre.minRam || gpuMB < mediocre.minGpuMemory) return ProfileType::Low;
    return ProfileType::Medium;
}

std::string_view GraphicalSettings::ProfileName(ProfileType profile) {
    switch (profile) {
        case ProfileType::Low:
            return "Low";
        case ProfileType::Medium:
            return "Medium";
        case ProfileType::High:
            return "High";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "unknown";
}

std::optional<GraphicalSettings::ProfileType> GraphicalSettings::ParseProfile(std::string_view name) {
    for (ProfileType p : {ProfileType::Low, ProfileType::Medium, ProfileType::High}) {
        std::string_view full = ProfileName(p);
        // The lengths are compared first because std::equal would otherwise read past a shorter
        // profile name. Case is ignored but the whole name must match: "HIGH" is accepted, "med"
        // is not.
        if (name.size() == full.size() &&
            std::equal(name.begin(), name.end(), full.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<GraphicalSettings::ProfileType> GraphicalSettings::StoredOverride() {
    int32_t stored = QualityOverride.Get();
    // Checked before the cast, so a number outside 0 to 2 counts as no override and never becomes
    // a ProfileType.
    if (stored < 0 || stored > 2) return std::nullopt;
    return static_cast<ProfileType>(stored);
}

void GraphicalSettings::SetQualityChoice(int32_t choice) {
    // A choice outside 0 to 2 is stored as -1, which StoredOverride reads as none, so passing 7 or
    // -1 returns to the device's own rating.
    QualityOverride.Set(choice >= 0 && choice <= 2 ? choice : -1);
    GraphicalSettings* settings = Instance();
    // With no instance yet, the stored choice waits until a later Start reaches ChooseUrpProfile.
    if (settings && GraphicsSettings::CurrentRenderPipeline()) settings->ChooseUrpProfile();
}

void GraphicalSettings::Start() {
    if (Instance()) {
        Engine::Destroy(&GetGameObject());
    } else {
        _instance = this;
        DontDestroyOnLoad(&GetGameObject());
    }
    Application::SetTargetFrameRate(TargetFrameRate);
    if (GraphicsSettings::CurrentRenderPipeline()) ChooseUrpProfile();
}

void GraphicalSettings::ChooseUrpProfile() {
    ProfileType rated =
        Rate(Device::SystemMemoryMB(), Device::GraphicsMemoryMB(), highEndDevice, mediocreDevice);
    switch (StoredOverride().value_or(rated)) {
        case ProfileType::High:
            High();
            break;
        case ProfileType::Medium:
            Medium();
            break;
        case ProfileType::Low:
            Low();
            break;
    }
}

void GraphicalSettings::Low() {
    Install(ProfileType::Low, low);
}

void GraphicalSettings::Medium() {
    Install(ProfileType::Medium, medium);
}

void GraphicalSettings::High() {
    Install(ProfileType::High, high);
}

void GraphicalSettings::Install(ProfileType profile, const std::shared_ptr<RenderPipelineAsset>& asset) {
    _currentProfile = profile;
    GraphicsSettings::SetRenderPipelineAsset(asset);
    Log::Info("quality: " + std::string(ProfileName(profile)));
}
