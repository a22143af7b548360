#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace Engine {

enum class LightShadows { None, Hard, Soft };
inline EnumNames DescribeEnum(LightShadows) {
    return {{"None", 0}, {"Hard", 1}, {"Soft", 2}};
}

// The scene's directional light, shining along its transform's forward axis. The first enabled one
// lights the scene; it casts shadows when the render pipeline has them.
class Light : public Component {
public:
    static void Describe(FieldBuilder<Light>& f) {
        f.Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("shadows", &Light::shadows)
            .Field("shadowStrength", &Light::shadowStrength);
    }

    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.7f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
