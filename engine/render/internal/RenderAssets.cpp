/*
 * Hands each path to AssetLoader with the function that builds the object from the file:
 * Material::FromDescription for materials, Texture::FromRecipe for textures.
 */
#include "engine/render/internal/RenderAssets.h"

#include "engine/core/AssetLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path, std::string& error) {
    return AssetLoader::Load<Material>(path, Material::FromDescription, error);
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& path, std::string& error) {
    return AssetLoader::Load<Texture>(path, Texture::FromRecipe, error);
}

}  // namespace Engine
