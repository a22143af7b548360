#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

struct UiVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;
    Vector4 color;  // premultiplied
};

// The triangles of a frame's interface in draw order, in runs that share a picture.
class UiMesh {
public:
    struct Batch {
        const PixelImage* image;  // null: plain colour
        size_t first;
        size_t count;
    };

    void Clear();
    // Following triangles sample `image` (null for plain colour).
    void SetImage(const PixelImage* image);
    // A vertex at a point of the node's own space.
    static UiVertex Vertex(const UiNode& node, Vector2 local, Vector2 uv, const Color& color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // A rectangle of the node's own space with the matching rectangle of the picture.
    void AddQuad(const UiNode& node, const UiRect& rect, const UiRect& uv, const Color& color);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<Batch> _batches;
    const PixelImage* _image = nullptr;
};

}  // namespace Engine
