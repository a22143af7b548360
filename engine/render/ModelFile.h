#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Mesh;

// Models made in a modelling tool, as glTF 2.0 binaries (.glb) under the content folder.
class ModelFile {
public:
    static constexpr size_t MaxBytes = 4u << 20;
    // Width times height of an image embedded in a model, checked before it is decoded.
    static constexpr int64_t MaxImagePixels = 2048 * 2048;

    // One mesh of every node at and below `node` (the whole scene when empty), placed in that
    // node's own space so that a part can hang on any object. Each primitive's material becomes
    // vertex colours (base colour times the file's vertex colours) and a vertex glow (emission);
    // the first base-colour texture rides on the mesh. Null with `error` ("path: why") when the
    // file is missing, damaged or lacks the node. Kept in the world's asset cache.
    static std::shared_ptr<Mesh> Load(const std::string& path, const std::string& node, std::string& error);
};

}  // namespace Engine
