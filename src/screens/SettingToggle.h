#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/PlayerSettings.h"

// An on/off switch of the settings screen: its button flips the stored choice, and its face shows the
// stored state in words and in brightness, so that it reads without colour.
class SettingToggle : public Engine::Component {
public:
    PlayerSettings::Setting setting = PlayerSettings::Setting::SoundEffects;
    Engine::Ref<Engine::Text> stateText;
    Engine::Ref<Engine::Image> face;
    Engine::Color onColor{0.243f, 0.812f, 0.353f};
    Engine::Color offColor{0.22f, 0.25f, 0.33f};

    static void Describe(Engine::FieldBuilder<SettingToggle>& f) {
        f.Field("setting", &SettingToggle::setting)
            .Field("stateText", &SettingToggle::stateText)
            .Field("face", &SettingToggle::face)
            .Field("onColor", &SettingToggle::onColor)
            .Field("offColor", &SettingToggle::offColor);
    }
    static void RegisterUiActions();

    void Update() override;
    void Toggle();
};
