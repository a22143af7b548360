/*
 * Collects triangles into one vertex list and cuts it into batches, each a contiguous run that can
 * be drawn with a single image.
 */
#include "engine/ui/UiMesh.h"

namespace Engine {

void UiMesh::Clear() {
    _vertices.clear();
    _batches.clear();
    _image = nullptr;
}

void UiMesh::SetImage(const PixelImage* image) {
    _image = image;
}

UiVertex UiMesh::Vertex(const UiNode& node, Vector2 local, Vector2 uv, const Color& c) {
    // Alpha is multiplied in here: (1, 0.5, 0, 0.5) is stored as (0.5, 0.25, 0, 0.5).
    return {node.ToScreen(local), uv, Vector4(c.r * c.a, c.g * c.a, c.b * c.a, c.a)};
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Only the last batch is compared, so going back to an earlier image opens a new batch and the
    // draw order is kept.
    if (_batches.empty() || _batches.back().image != _image)
        _batches.push_back({_image, _vertices.size(), 0});
    _vertices.insert(_vertices.end(), {a, b, c});
    _batches.back().count += 3;
}

void UiMesh::AddQuad(const UiNode& node, const UiRect& r, const UiRect& uv, const Color& color) {
    UiVertex bl = Vertex(node, r.min, uv.min, color);
    UiVertex tl = Vertex(node, {r.min.x, r.max.y}, {uv.min.x, uv.max.y}, color);
    UiVertex tr = Vertex(node, r.max, uv.max, color);
    UiVertex br = Vertex(node, {r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color);
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
}

}  // namespace Engine
