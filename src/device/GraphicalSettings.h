#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipelineAsset.h"
#include "src/game/StoredKey.h"

// Rates the device once per run by its memory and installs the matching render pipeline; survives
// scene loads. Cameras follow CurrentProfile through their URPCameraSettings.
class GraphicalSettings : public Engine::Component {
public:
    enum class ProfileType : int32_t { Low = 0, Medium = 1, High = 2 };

    struct DeviceStr {
        int32_t minCpuCores = 0;
        int32_t minGpuMemory = 0;  // MB
        int32_t minRam = 0;        // MB

        constexpr DeviceStr() = default;
        constexpr DeviceStr(int32_t cpu, int32_t gpu, int32_t ram)
            : minCpuCores(cpu), minGpuMemory(gpu), minRam(ram) {}

        static void Describe(Engine::FieldBuilder<DeviceStr>& f) {
            f.Field("minCpuCores", &DeviceStr::minCpuCores)
                .Field("minGpuMemory", &DeviceStr::minGpuMemory)
                .Field("minRam", &DeviceStr::minRam);
        }
    };

    static constexpr int TargetFrameRate = 300;
    // A player's choice from the command line (0 Low, 1 Medium, 2 High); -1 leaves it to the rating.
    static constexpr StoredKey QualityOverride{"QualityProfileOverride", -1};

    std::shared_ptr<Engine::RenderPipelineAsset> low = Engine::RenderPipelineAsset::Low();
    std::shared_ptr<Engine::RenderPipelineAsset> medium = Engine::RenderPipelineAsset::Medium();
    std::shared_ptr<Engine::RenderPipelineAsset> high = Engine::RenderPipelineAsset::High();
    static DeviceStr DefaultHighEndDevice() { return {4, 2048, 5630}; }
    static DeviceStr DefaultMediocreDevice() { return {4, 1024, 3200}; }

    DeviceStr highEndDevice = DefaultHighEndDevice();
    DeviceStr mediocreDevice = DefaultMediocreDevice();

    static void Describe(Engine::FieldBuilder<GraphicalSettings>& f);

    static GraphicalSettings* Instance() { return _instance.Get(); }
    static void SetInstance(GraphicalSettings* instance) { _instance = instance; }
    static ProfileType CurrentProfile() { return _currentProfile; }
    static void SetCurrentProfile(ProfileType profile) { _currentProfile = profile; }

    // The processor count is carried by DeviceStr but not consulted.
    static ProfileType Rate(int ramMB, int gpuMB, const DeviceStr& highEnd, const DeviceStr& mediocre);
    static std::string_view ProfileName(ProfileType profile);
    static std::optional<ProfileType> ParseProfile(std::string_view name);
    // The stored choice, if any and in range.
    static std::optional<ProfileType> StoredOverride();
    // The settings screen's choice (-1 the rating, else a ProfileType): stored, and installed at once by
    // the surviving instance where a render pipeline is in use.
    static void SetQualityChoice(int32_t choice);

    void Start() override;

    void ChooseUrpProfile();
    void Low();
    void Medium();
    void High();

private:
    void Install(ProfileType profile, const std::shared_ptr<Engine::RenderPipelineAsset>& asset);

    static inline Engine::Ref<GraphicalSettings> _instance;
    static inline ProfileType _currentProfile = ProfileType::Low;
};

inline Engine::EnumNames DescribeEnum(GraphicalSettings::ProfileType) {
    return {{"Low", 0}, {"Medium", 1}, {"High", 2}};
}
