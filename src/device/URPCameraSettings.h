#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/device/GraphicalSettings.h"

// Gives its camera the anti-aliasing and post-processing of the quality profile in force, whenever
// the profile changes. A camera on a Low device keeps what it was authored with.
class URPCameraSettings : public Engine::Component {
public:
    using ProfileType = GraphicalSettings::ProfileType;

    struct UrpCameraStr {
        Engine::AntialiasingMode antialiasingMode = Engine::AntialiasingMode::None;
        Engine::AntialiasingQuality antialiasingQuality = Engine::AntialiasingQuality::Low;
        bool postProcessing = false;

        UrpCameraStr() = default;
        UrpCameraStr(Engine::AntialiasingMode mode, Engine::AntialiasingQuality quality, bool post)
            : antialiasingMode(mode), antialiasingQuality(quality), postProcessing(post) {}

        static void Describe(Engine::FieldBuilder<UrpCameraStr>& f) {
            f.Field("antialiasingMode", &UrpCameraStr::antialiasingMode)
                .Field("antialiasingQuality", &UrpCameraStr::antialiasingQuality)
                .Field("postProcessing", &UrpCameraStr::postProcessing);
        }
    };

    UrpCameraStr low{Engine::AntialiasingMode::None, Engine::AntialiasingQuality::Low, false};
    UrpCameraStr medium{Engine::AntialiasingMode::None, Engine::AntialiasingQuality::Low, true};
    UrpCameraStr high{Engine::AntialiasingMode::FastApproximateAntialiasing,
                      Engine::AntialiasingQuality::Medium, true};

    static void Describe(Engine::FieldBuilder<URPCameraSettings>& f);

    void Start() override;
    void Update() override;

    void InIt();
    // Throws std::out_of_range for a profile outside the three.
    void UpdateData();
    void ApplySettings(const UrpCameraStr& data);

    ProfileType CurrentMark() const { return currentProfile; }

private:
    // The engine camera carries the pipeline's per-camera settings.
    Engine::Ref<Engine::Camera> _cameraData;
    ProfileType currentProfile = ProfileType::Low;
};
