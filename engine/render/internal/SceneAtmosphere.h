#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderEnvironment.h"

namespace Engine {

// Put in a scene file to give the scene its fog, sky and ambient light when it starts:
// {"type": "SceneAtmosphere", "fields": {"settings": {"fogColor": "#9fb8d8", "skybox": {...}}}}.
class SceneAtmosphere : public Component {
public:
    static void Describe(FieldBuilder<SceneAtmosphere>& f) {
        f.Field("settings", &SceneAtmosphere::settings);
    }

    RenderEnvironment settings;

    void Awake() override;
};

}  // namespace Engine
