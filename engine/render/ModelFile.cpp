/*
 * Turns a glTF binary into one flat Mesh. Load looks in the world's asset cache, reads the bytes
 * and hands them to Bake, which parses them and walks the wanted nodes with a Baker; that appends
 * every triangle primitive, already transformed, to the shared mesh. Failures travel back as a
 * false or null result with a reason in `error`, and Load puts the path in front. Callers get a
 * shared mesh, so a change made to it shows wherever the same path and node are used.
 */
#include "engine/render/ModelFile.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Reads one accessor's elements as floats (normalised integers scaled to 0..1), refusing any
// that points outside its buffer so that a damaged file cannot read stray memory.
bool ReadFloats(const tinygltf::Model& model, int index, int components, std::vector<float>& out,
                std::string& error) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
        error = "an accessor index is out of range";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    // The one mismatch allowed is three components where four are wanted, which lets a COLOR_0
    // without alpha through. An accessor without a buffer view is refused too.
    if (have <= 0 || size <= 0 || (have != components && !(components == 4 && have == 3)) ||
        a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) {
        error = "accessor " + std::to_string(index) + " has an unusable layout";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        error = "buffer view " + std::to_string(a.bufferView) + " names no buffer";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
    size_t element = static_cast<size_t>(have * size);
    // A zero byteStride means the elements are tightly packed.
    size_t stride = view.byteStride ? view.byteStride : element;
    size_t start = view.byteOffset + a.byteOffset;
    // The last element needs its own bytes but not the rest of its stride. Ten positions of 12
    // bytes interleaved at a stride of 32 end at start + 9 * 32 + 12, 300 bytes on. With no
    // elements, nothing past the start is needed.
    size_t end = a.count ? start + (a.count - 1) * stride + element : start;
    // The count is tested here, before `out` is sized from it.
    if (end > view.byteOffset + view.byteLength || end > data.size() || a.count > (64u << 20)) {
        error = "accessor " + std::to_string(index) + " reaches past its buffer";
        return false;
    }
    // Filling with 1 gives three-component colours an alpha of 1, since the loop below writes just
    // the components the file has.
    out.assign(a.count * static_cast<size_t>(components), 1.0f);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + i * stride;
        for (int c = 0; c < std::min(have, components); ++c) {
            const unsigned char* q = p + c * size;
            float v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copying bytes avoids reading through a pointer that may not be aligned for
                    // the type.
                    std::memcpy(&v, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // A normalised byte of 51 becomes 0.2; one that is not normalised stays 51, as
                    // indices need.
                    v = *q / (a.normalized ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    v = s / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, q, 4);
                    v = static_cast<float>(u);
                    break;
                }
                default:
                    error = "accessor " + std::to_string(index) + " has an unusable component type";
                    return false;
            }
            out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
        }
    }
    return true;
}

// Indices read as floats stay exact: a file within the size limit cannot hold 2^24 vertices.
bool ReadIndices(const tinygltf::Model& model, int index, size_t vertexCount, std::vector<uint32_t>& out,
                 std::string& error) {
    out.clear();
    // A primitive without indices uses its vertices in order, so they are numbered 0, 1, 2 and so
    // on, and the caller needs no second path.
    if (index < 0) {
        for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<uint32_t>(i));
        return true;
    }
    std::vector<float> values;
    if (!ReadFloats(model, index, 1, values, error)) return false;
    for (float v : values) out.push_back(static_cast<uint32_t>(v));
    // Indices are checked against this primitive's own vertices, before Baker shifts them to their
    // place in the merged mesh, where a bad one could land on another primitive's vertex.
    for (uint32_t i : out) {
        if (i >= vertexCount) {
            error = "an index points past the vertices";
            return false;
        }
    }
    return true;
}

// A node's transform relative to its parent: the full matrix if the file gives one, otherwise
// translation * rotation * scale, so that a point is scaled first and moved last. Parts that are
// absent count as identity.
Matrix4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Matrix4 m;
        // Both glTF and glm store columns first, so element 13 lands in m[3][1], the y of the
        // translation.
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        return m;
    }
    Matrix4 m(1);
    if (node.translation.size() == 3)
        m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a quaternion as x, y, z, w while the glm constructor takes w first, hence index
    // 3 in front.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Walks the node tree and appends what it finds to one mesh. It holds references, so the model and
// the mesh must outlive it. After a failure the mesh may be partly filled, and Bake drops it.
class Baker {
public:
    Baker(const tinygltf::Model& model, Mesh& mesh) : _model(model), _mesh(mesh) {}

    bool Node(int index, const Matrix4& parent, int depth, std::string& error) {
        // The depth limit ends the recursion when a damaged file makes a node its own descendant.
        if (index < 0 || index >= static_cast<int>(_model.nodes.size()) || depth > 64) {
            error = "the node tree is broken";
            return false;
        }
        const tinygltf::Node& node = _model.nodes[static_cast<size_t>(index)];
        // Depth 0 marks the node that was asked for by name: its own transform is left out, so the
        // part sits at its own origin. Scene roots start at depth 1 and keep theirs.
        Matrix4 world = depth == 0 ? parent : parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(_model.meshes.size())) {
                error = "node '" + node.name + "' names a missing mesh";
                return false;
            }
            for (const tinygltf::Primitive& p : _model.meshes[static_cast<size_t>(node.mesh)].primitives)
                if (!Primitive(p, world, error)) return false;
        }
        for (int child : node.children)
            if (!Node(child, world, depth + 1, error)) return false;
        return true;
    }

private:
    bool Primitive(const tinygltf::Primitive& p, const Matrix4& world, std::string& error) {
        // A mode of -1 means the file gave none, which glTF defines as triangles. Skipping other
        // modes counts as success, so a node that mixes lines and triangles still loads.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) return true;  // lines and points are not drawn
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> pos, nor, uv, col;
        if (attribute("POSITION") < 0) {
            error = "a primitive has no positions";
            return false;
        }
        if (!ReadFloats(_model, attribute("POSITION"), 3, pos, error)) return false;
        size_t count = pos.size() / 3;
        // A missing attribute leaves its vector empty, and the vertex loop then uses a default.
        // One that is present must have an entry per position, because that loop indexes the
        // vectors with the same `i`.
        auto optional = [&](const char* name, int components, std::vector<float>& out) {
            if (attribute(name) < 0) return true;
            if (!ReadFloats(_model, attribute(name), components, out, error)) return false;
            if (out.size() / static_cast<size_t>(components) != count) {
                error = std::string(name) + " does not match the positions";
                return false;
            }
            return true;
        };
        if (!optional("NORMAL", 3, nor) || !optional("TEXCOORD_0", 2, uv) || !optional("COLOR_0", 4, col))
            return false;
        std::vector<uint32_t> indices;
        // Everything that can fail has run by this point, so a refused primitive adds nothing to
        // the mesh.
        if (!ReadIndices(_model, p.indices, count, indices, error)) return false;

        // White and no glow stand in when the primitive has no valid material.
        Vector4 base(1);
        Vector3 glow(0);
        if (p.material >= 0 && p.material < static_cast<int>(_model.materials.size())) {
            const tinygltf::Material& m = _model.materials[static_cast<size_t>(p.material)];
            const auto& f = m.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) base = Vector4(f[0], f[1], f[2], f[3]);
            if (m.emissiveFactor.size() == 3)
                glow = Vector3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
            // Exporters keep the factor within 1 and carry a brighter glow as a strength beside it.
            if (auto strength = m.extensions.find("KHR_materials_emissive_strength");
                strength != m.extensions.end())
                glow *= static_cast<float>(strength->second.Get("emissiveStrength").GetNumberAsDouble());
            // The mesh has room for one texture. A material whose texture cannot be used yields
            // null, so a later material may still supply it.
            if (!_mesh.texture) _mesh.texture = TextureOf(m.pbrMetallicRoughness.baseColorTexture.index);
        }
        // Normals need the inverse transpose to stay perpendicular under uneven scale: with x
        // stretched by 2, the normal (1, 1, 0) must become (0.5, 1, 0) before it is normalised.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // Indices in the file count from the primitive's own first vertex. If the mesh already
        // holds 24 vertices, index 0 becomes 24.
        uint32_t first = static_cast<uint32_t>(_mesh.vertices.size());
        for (size_t i = 0; i < count; ++i) {
            _mesh.vertices.push_back(Vector3(world * Vector4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1)));
            Vector3 n = nor.empty() ? Vector3(0, 1, 0)
                                    : normalMatrix * Vector3(nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]);
            // A zero-length normal cannot be normalised without dividing by zero, so it points up
            // instead.
            _mesh.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0));
            _mesh.uv.push_back(uv.empty() ? Vector2(0) : Vector2(uv[i * 2], uv[i * 2 + 1]));
            Vector4 c = col.empty() ? Vector4(1)
                                    : Vector4(col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]);
            _mesh.colors.push_back(base * c);
            _mesh.emission.push_back(glow);
        }
        // A negative determinant means the transform mirrors, which reverses the winding. Swapping
        // the last two corners, (0, 1, 2) to (0, 2, 1), keeps front faces in front.
        bool mirrored = glm::determinant(glm::mat3(world)) < 0;
        // Indices left over after the last full triangle are ignored: 7 indices make 2 triangles.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = first + indices[i], b = first + indices[i + 1], c = first + indices[i + 2];
            _mesh.indices.insert(_mesh.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
        return true;
    }

    // Follows texture to image to pixels. An unusable link or pixel format gives null, which
    // leaves the mesh untextured rather than failing the load.
    std::shared_ptr<Texture> TextureOf(int index) const {
        if (index < 0 || index >= static_cast<int>(_model.textures.size())) return nullptr;
        int source = _model.textures[static_cast<size_t>(index)].source;
        if (source < 0 || source >= static_cast<int>(_model.images.size())) return nullptr;
        const tinygltf::Image& image = _model.images[static_cast<size_t>(source)];
        // The Texture is given 8-bit RGBA, so the buffer must hold exactly width * height * 4
        // bytes. The product is taken in size_t because it could overflow an int.
        if (image.component != 4 || image.bits != 8 || image.width <= 0 || image.height <= 0 ||
            image.image.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
            return nullptr;
        return std::make_shared<Texture>(image.width, image.height, image.image);
    }

    const tinygltf::Model& _model;
    Mesh& _mesh;
};

// Model files stand alone: nothing they name is read from disk.
tinygltf::FsCallbacks NoFiles() {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string&, void*) { return false; };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    // The loader may pass no error string, so the pointer is checked before it is written.
    fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
        if (err) *err = "model files cannot name other files";
        return false;
    };
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
        return false;
    };
    return fs;
}

// Embedded images are sized from their headers before they are decoded: a small file can hold a
// picture that would take gigabytes once unpacked.
bool LoadCappedImage(tinygltf::Image* image, const int index, std::string* err, std::string* warn, int width,
                     int height, const unsigned char* bytes, int size, void* refusal) {
    int w = 0, h = 0, channels = 0;
    // The product is widened to 64 bits, as 50000 x 50000 does not fit an int. An image of exactly
    // the limit, such as 4096 x 1024, passes. If the header cannot be read, the decoder below
    // reports the failure itself.
    if (stbi_info_from_memory(bytes, size, &w, &h, &channels) &&
        static_cast<int64_t>(w) * h > ModelFile::MaxImagePixels) {
        *static_cast<std::string*>(refusal) = "image " + std::to_string(index) + " is " + std::to_string(w) +
                                              " x " + std::to_string(h) + " pixels, more than the " +
                                              std::to_string(ModelFile::MaxImagePixels) + " a model may hold";
        return false;
    }
    // The last argument is null because tinygltf would take it for its own options struct, while
    // `refusal` points to a string.
    return tinygltf::LoadImageData(image, index, err, warn, width, height, bytes, size, nullptr);
}

std::shared_ptr<Mesh> Bake(const std::string& bytes, const std::string& nodeName, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(NoFiles());
    // The image callback writes here through a raw pointer, so the string must live until loading
    // is done. It is looked at before `err` so that the exact reason for a refused image reaches
    // the caller.
    std::string refusal;
    loader.SetImageLoader(LoadCappedImage, &refusal);
    tinygltf::Model model;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&model, &err, &warn,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()))) {
        if (!refusal.empty()) {
            error = refusal;
            return nullptr;
        }
        error = "not a glTF binary (" + (err.empty() ? std::string("unreadable") : err) + ")";
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    Baker baker(model, *mesh);
    if (nodeName.empty()) {
        // Without a default scene the first one is used.
        int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (scene >= static_cast<int>(model.scenes.size())) {
            error = "the file has no scene";
            return nullptr;
        }
        for (int root : model.scenes[static_cast<size_t>(scene)].nodes)
            if (!baker.Node(root, Matrix4(1), 1, error)) return nullptr;
    } else {
        // If several nodes share the name, the first in the file's node list is taken.
        auto it = std::find_if(model.nodes.begin(), model.nodes.end(),
                               [&](const tinygltf::Node& n) { return n.name == nodeName; });
        if (it == model.nodes.end()) {
            error = "no node named '" + nodeName + "'";
            return nullptr;
        }
        if (!baker.Node(static_cast<int>(it - model.nodes.begin()), Matrix4(1), 0, error)) return nullptr;
    }
    // Reached when the chosen nodes hold just lines, points or nothing at all; an empty mesh is
    // treated as a failure.
    if (mesh->indices.empty()) {
        error = "the model has no triangles";
        return nullptr;
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ModelFile::Load(const std::string& path, const std::string& node, std::string& error) {
    // The normalised path lets different spellings of it share one entry, and the node name keeps
    // parts of the same file apart.
    std::string key = ContentFolder::Resolve(path).lexically_normal().string() + "#" + node;
    // With no world there is no cache, so each call reads and bakes the file again.
    AssetCache* cache = World::Exists() ? &World::Current().Assets() : nullptr;
    if (cache) {
        if (auto found = cache->Find(typeid(ModelFile), key)) return std::static_pointer_cast<Mesh>(found);
    }
    std::string bytes;
    std::string inner = ContentFolder::Read(path, MaxBytes, bytes);
    // An empty string from Read means success. `inner` then takes Bake's reason, so one variable
    // serves both steps.
    std::shared_ptr<Mesh> mesh = inner.empty() ? Bake(bytes, node, inner) : nullptr;
    if (!mesh) {
        error = path + ": " + inner;
        return nullptr;
    }
    // Only successes are stored, so a failed load is tried again on the next call.
    if (cache) cache->Add(typeid(ModelFile), key, mesh);
    return mesh;
}

}  // namespace Engine
