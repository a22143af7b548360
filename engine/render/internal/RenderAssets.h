#pragma once

#include <memory>
#include <string>

namespace Engine {

class Material;
class Texture;

// Material and texture files under the content folder, read once per world: every user of a
// path shares the same object, as it would share an asset.
class RenderAssets {
public:
    static std::shared_ptr<Material> LoadMaterial(const std::string& path, std::string& error);
    static std::shared_ptr<Texture> LoadTexture(const std::string& path, std::string& error);
};

}  // namespace Engine
