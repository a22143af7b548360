#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldBuilder.h"
#include "engine/render/ShaderProperties.h"

namespace Engine {

// A shader ("Lit", "Unlit", "Sky") and its property values. Renderers share materials; a change
// shows on every renderer that uses it from the next frame on.
class Material : public ShaderProperties {
public:
    explicit Material(std::string shader = "Lit");

    // {"shader": "Lit", "name": "...", "_BaseColor": "#rrggbb", "_EmissionColor": [r, g, b],
    //  "_MainTex": {texture recipe} or "textures/x.json", "_Exponent": 1.5}
    static std::shared_ptr<Material> FromDescription(const FieldNode& node, RefResolver& refs,
                                                     std::string& error);
    // A soft blue gradient sky, used until a scene picks its own.
    static std::shared_ptr<Material> DefaultSky();

    const std::string& ShaderName() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    std::string name;

private:
    std::string _shader;
};

// Materials in files: an inline description, or the path of a material file under the content
// folder (every user of a path shares one material).
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static std::string Read(const FieldNode& n, std::shared_ptr<Material>& out, RefResolver& refs);
    static void Copy(std::shared_ptr<Material>& d, const std::shared_ptr<Material>& s, const CloneMap&) {
        d = s;
    }
};

}  // namespace Engine
