/*
 * Builds materials from a shader name or a parsed description and fills in their property values.
 * The constructor sets the shader's defaults first, then FromDescription writes the described
 * values over them. The field reader at the end chooses between null, a path and an inline object.
 * A bad description comes back as a text in `error` together with a null material.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/RenderAssets.h"

namespace Engine {

Material::Material(std::string shader) : _shader(std::move(shader)) {
    if (_shader == "Sky") {
        SetColor(Shader::TopColor, Color(0.23f, 0.45f, 0.85f));
        SetColor(Shader::HorizonColor, Color(0.78f, 0.87f, 0.95f));
        SetColor(Shader::BottomColor, Color(0.55f, 0.6f, 0.66f));
        SetFloat(Shader::Exponent, 1.6f);
        SetFloat(Shader::SunSize, 2.0f);
        SetFloat(Shader::SunGlow, 0.12f);
        SetFloat(Shader::CloudCover, 0);
        SetFloat(Shader::CloudScale, 1);
        SetFloat(Shader::CloudSpeed, 0.02f);
        SetColor(Shader::CloudColor, Color(1, 1, 1));
        SetColor(Shader::CloudShade, Color(0.7f, 0.75f, 0.84f));
    } else {
        // Any name other than "Sky" lands here, so Lit and Unlit both start white and without
        // glow.
        SetColor(Shader::BaseColor, Color::White());
        SetColor(Shader::EmissionColor, Color::Black());
    }
}

std::shared_ptr<Material> Material::FromDescription(const FieldNode& node, RefResolver& refs,
                                                    std::string& error) {
    if (!node.IsObject()) {
        error = "a material is a path or an object";
        return nullptr;
    }
    std::string shader = "Lit";
    if (node.Has("shader")) {
        if (!node.Member("shader").IsString()) {
            error = "\"shader\" must be a text";
            return nullptr;
        }
        shader = node.Member("shader").String();
        if (shader != "Lit" && shader != "Unlit" && shader != "Sky") {
            error = "unknown shader '" + shader + "' (Lit, Unlit, Sky)";
            return nullptr;
        }
    }
    auto material = std::make_shared<Material>(shader);
    for (const std::string& key : node.Keys()) {
        if (key == "shader") continue;
        FieldNode value = node.Member(key);
        if (key == "name") {
            // A name that is not a text is passed over without an error.
            if (value.IsString()) material->name = value.String();
            continue;
        }
        // The type of the value picks the kind of property, whatever the key: 1.5 becomes a float,
        // [1, 0, 0] or "#ff0000" goes to the colour reader, and the rest, such as
        // "textures/x.json" or an object, to the texture reader.
        if (value.IsNumber()) {
            material->SetFloat(key, static_cast<float>(value.Number()));
        } else if (value.IsArray() || (value.IsString() && value.String().rfind('#', 0) == 0)) {
            Color c;
            error = ReadField(value, c, refs);
            if (!error.empty()) {
                // The key goes in front so that the message tells which property failed.
                error = key + ": " + error;
                return nullptr;
            }
            material->SetColor(key, c);
        } else {
            std::shared_ptr<Texture> texture;
            error = ReadField(value, texture, refs);
            if (!error.empty()) {
                error = key + ": " + error;
                return nullptr;
            }
            material->SetTexture(key, texture);
        }
    }
    return material;
}

std::shared_ptr<Material> Material::DefaultSky() {
    return std::make_shared<Material>("Sky");
}

std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture(Shader::MainTex);
}
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(Shader::MainTex, std::move(texture));
}

// An empty result means success. After a failed inline description `out` is null, since it takes
// whatever FromDescription returns.
std::string FieldTraits<std::shared_ptr<Material>>::Read(const FieldNode& n, std::shared_ptr<Material>& out,
                                                         RefResolver& refs) {
    std::string error;
    if (n.IsNull()) {
        out.reset();
    } else if (n.IsString()) {
        out = RenderAssets::LoadMaterial(n.String(), error);
    } else {
        out = Material::FromDescription(n, refs, error);
    }
    return error;
}

}  // namespace Engine
