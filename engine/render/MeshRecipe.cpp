/*
 * Turns a recipe (a named shape or a model file) into a mesh and a scale that together give the
 * wanted size. Read checks the input, then Build either loads the model, moves the size into the
 * scale, or looks in a shared cache that Make fills on first use. Make sends flat shapes to their
 * own grid builders and round ones through a profile that Lathe spins about y. The builders add
 * vertices with normals first, because AddTriangle reads those normals to choose the winding.
 */
#include "engine/render/MeshRecipe.h"

#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/render/Mesh.h"
#include "engine/render/ModelFile.h"

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

// Adds a triangle wound so that its face agrees with its vertex normals.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product's direction depends on the corner order, so a negative dot with the summed
    // normals means the triangle faces inward and two corners are swapped. Callers can therefore
    // pass corners in either order. Triangles with almost no area are dropped, which lets builders
    // repeat points at poles and hard edges.
    Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(face, face) < 1e-14f) return;
    Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The normal may have any length except zero. The returned index is the one to hand to
// AddTriangle.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& t) {
    m.vertices.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uv.push_back(t);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A surface of revolution about y from a profile of (radius, height) points with 2D normals,
// then stretched to the wanted width and depth.
struct ProfilePoint {
    // The normal is split into nr, pointing away from the axis, and ny, pointing up.
    float r, y, nr, ny;
};

// Each profile point becomes a ring of sides + 1 vertices. The last one repeats the first one's
// position so that u can run on to 1 there instead of jumping back to 0. The profile needs at
// least two points, as v divides by its size less one.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int sides, float sx, float sz) {
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int s = 0; s <= sides; ++s) {
            float a = 2 * Pi * static_cast<float>(s) / static_cast<float>(sides);
            float c = std::cos(a), sn = std::sin(a);
            Vector3 pos(p.r * c * sx, p.y, p.r * sn * sz);
            // Normals are divided by the stretch that positions are multiplied by, which keeps
            // them at right angles to the stretched surface.
            Vector3 n(p.nr * c / std::max(sx, 1e-4f), p.ny, p.nr * sn / std::max(sz, 1e-4f));
            AddVertex(m, pos, n,
                      Vector2(static_cast<float>(s) / static_cast<float>(sides),
                              static_cast<float>(i) / static_cast<float>(profile.size() - 1)));
        }
    }
    uint32_t ring = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
            // The corners of one cell: a and b on this ring, c and d above them on the next. With
            // first 0 and 16 sides, i = 1 and s = 2 give 19, 20, 36 and 37.
            uint32_t a = first + i * ring + s, b = a + 1, c = a + ring, d = c + 1;
            AddTriangle(m, a, b, d);
            AddTriangle(m, a, d, c);
        }
    }
}

// Appends steps + 1 points, both ends included. Angles are in radians from the horizontal, so -Pi
// / 2 is the bottom and Pi / 2 the top; a profile runs upward when `from` is the smaller.
void Arc(std::vector<ProfilePoint>& out, float radius, float centerY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({radius * std::cos(a), centerY + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
}

void Box(Mesh& m, const Vector3& half) {
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * sign, u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            uint32_t base = static_cast<uint32_t>(m.vertices.size());
            // Each face gets four vertices of its own, 24 in all, because corners shared between
            // faces could not hold a flat normal for each. The bits of k choose the corner: k = 1
            // is du = 1, dv = -1, with texture coordinate (1, 0).
            for (int k = 0; k < 4; ++k) {
                float du = (k & 1) ? 1.0f : -1.0f, dv = (k & 2) ? 1.0f : -1.0f;
                AddVertex(m, (n + u * du + v * dv) * half, n, Vector2((du + 1) / 2, (dv + 1) / 2));
            }
            AddTriangle(m, base, base + 1, base + 3);
            AddTriangle(m, base, base + 3, base + 2);
        }
    }
}

// A box whose edges and corners are quarter circles of `radius`: each face is a grid whose outer
// rows bend around the edges.
void RoundedBox(Mesh& m, const Vector3& half, float radius, int steps) {
    // A radius above the smallest half size would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    Vector3 inner = half - Vector3(radius);
    // Grid positions along one axis, from -h to -in and then from in to h, closer together near
    // the outer ends. With h = 0.5, in = 0.4 and 2 steps they are about -0.5, -0.471, -0.4, 0.4,
    // 0.471 and 0.5.
    auto coords = [&](float h, float in) {
        std::vector<float> c;
        for (int i = 0; i <= steps; ++i)
            c.push_back(-in -
                        (h - in) * std::cos(Pi / 2 * static_cast<float>(i) / static_cast<float>(steps)));
        for (int i = steps; i >= 0; --i)
            c.push_back(in + (h - in) * std::cos(Pi / 2 * static_cast<float>(i) / static_cast<float>(steps)));
        return c;
    };
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        std::vector<float> cu = coords(half[ua], inner[ua]), cv = coords(half[va], inner[va]);
        for (float sign : {-1.0f, 1.0f}) {
            uint32_t base = static_cast<uint32_t>(m.vertices.size());
            for (float v : cv) {
                for (float u : cu) {
                    Vector3 p = axes[axis] * (sign * half[axis]) + axes[ua] * u + axes[va] * v;
                    // q is the nearest point of the inner box, and the vertex is placed `radius`
                    // away from it towards p. This bends the border rows and leaves the middle
                    // flat. With radius 0, p and q coincide, so the face's own direction serves as
                    // the normal.
                    Vector3 q = glm::clamp(p, -inner, inner);
                    Vector3 d = p - q;
                    Vector3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : axes[axis] * sign;
                    AddVertex(m, q + n * radius, n, Vector2((u / half[ua] + 1) / 2, (v / half[va] + 1) / 2));
                }
            }
            uint32_t row = static_cast<uint32_t>(cu.size());
            for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
                for (uint32_t i = 0; i + 1 < row; ++i) {
                    uint32_t a = base + j * row + i;
                    AddTriangle(m, a, a + 1, a + row + 1);
                    AddTriangle(m, a, a + row + 1, a + row);
                }
            }
        }
    }
}

void Plane(Mesh& m, float sx, float sz, int cells) {
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cells),
                  v = static_cast<float>(j) / static_cast<float>(cells);
            AddVertex(m, Vector3((u - 0.5f) * sx, 0, (v - 0.5f) * sz), Vector3(0, 1, 0), Vector2(u, v));
        }
    }
    uint32_t row = static_cast<uint32_t>(cells + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            // Counted from 0 with no base offset, so the mesh must be empty when Plane is called.
            uint32_t a = j * row + i;
            AddTriangle(m, a, a + 1, a + row + 1);
            AddTriangle(m, a, a + row + 1, a + row);
        }
    }
}

std::shared_ptr<Mesh> Make(const MeshRecipe& r) {
    auto mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh;
    // A component that is zero or negative takes the shape's usual value.
    auto size = [&](float x, float y, float z) {
        return Vector3(r.size.x > 0 ? r.size.x : x, r.size.y > 0 ? r.size.y : y, r.size.z > 0 ? r.size.z : z);
    };
    // A given count is held to 3 to 128, while the fallback is used as it is; roundedBox caps the
    // result at 8 as well.
    auto segs = [&](int fallback) { return r.segments > 0 ? std::clamp(r.segments, 3, 128) : fallback; };
    if (r.shape == "box") {
        Box(m, size(1, 1, 1) * 0.5f);
    } else if (r.shape == "roundedBox") {
        RoundedBox(m, size(1, 1, 1) * 0.5f, r.radius, std::min(segs(2), 8));
    } else if (r.shape == "plane") {
        Vector3 s = size(10, 0, 10);
        Plane(m, s.x, s.z, segs(10));
    } else {
        std::vector<ProfilePoint> profile;
        Vector3 s(1);
        int sides = segs(16);
        if (r.shape == "sphere") {
            Vector3 full = size(1, 1, 1);
            // A half circle from pole to pole; the rings at the poles have radius 0, and
            // AddTriangle drops the empty triangles there.
            Arc(profile, 0.5f * full.y, 0, -Pi / 2, Pi / 2, std::max(sides / 2, 3));
            s = Vector3(full.x / full.y, 1, full.z / full.y);
        } else if (r.shape == "capsule") {
            Vector3 full = size(1, 2, 1);
            float radius = 0.5f * full.x;
            // Half the length of the straight wall, which Lathe makes by joining the last ring of
            // the lower arc to the first of the upper. The usual 1 x 2 x 1 gives radius 0.5 and
            // mid 0.5. When the height is no more than the width, mid is 0 and only the ball
            // remains.
            float mid = std::max(0.0f, full.y / 2 - radius);
            Arc(profile, radius, -mid, -Pi / 2, 0, std::max(sides / 4, 2));
            Arc(profile, radius, mid, 0, Pi / 2, std::max(sides / 4, 2));
            s = Vector3(1, 1, full.z / full.x);
        } else if (r.shape == "cylinder" || r.shape == "cone") {
            bool cone = r.shape == "cone";
            Vector3 full = cone ? size(1, 1, 1) : size(1, 2, 1);
            float h = full.y / 2, top = cone ? 0.0f : 0.5f;
            // The angle by which the side normal tilts up: 0 for a cylinder, so (1, 0); for a cone
            // of height 1 its tangent is 0.5, so about (0.894, 0.447).
            float slant = Math::Atan2(0.5f - top, full.y);
            float nr = std::cos(slant), ny = std::sin(slant);
            // The rim appears twice, once with the cap's normal and once with the side's, to keep
            // the edge sharp. The band between the two equal rings has no area and yields no
            // triangles.
            profile = {{0, -h, 0, -1}, {0.5f, -h, 0, -1}, {0.5f, -h, nr, ny}, {top, h, nr, ny}};
            if (!cone) profile.insert(profile.end(), {{top, h, 0, 1}, {0, h, 0, 1}});
            s = Vector3(full.x, 1, full.z);
        }
        Lathe(m, profile, sides, s.x, s.z);
    }
    // The builders write straight into the arrays, so the bounds are still unset until this call.
    m.MarkChanged();
    return mesh;
}

}  // namespace

bool MeshRecipe::IsKnownShape(const std::string& shape) {
    for (const char* known : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "roundedBox"}) {
        if (shape == known) return true;
    }
    return false;
}

// The caller must apply `scale` to the returned mesh to get the wanted size. A model takes
// precedence over the shape, and its size acts as a plain factor per axis, with 1 where none is
// given.
std::shared_ptr<Mesh> MeshRecipe::Build(Vector3& scale, std::string& error) const {
    scale = Vector3(1);
    if (!model.empty()) {
        for (int i = 0; i < 3; ++i) scale[i] = size[i] > 0 ? size[i] : 1.0f;
        return ModelFile::Load(model, node, error);
    }
    if (!IsKnownShape(shape)) {
        error =
            "unknown mesh shape '" + shape + "' (box, sphere, capsule, cylinder, cone, plane, roundedBox)";
        return nullptr;
    }
    // Putting the size in the scale lets all sizes of a shape share one mesh: a cylinder of (2, 4,
    // 0) has base (1, 2, 1) and gets scale (2, 2, 1). Capsules and rounded boxes are built to size
    // instead, since stretching would distort their curves. The inner call has size zero, so it
    // goes past this branch to the cache.
    if (shape != "capsule" && shape != "roundedBox" && size != Vector3(0)) {
        MeshRecipe usual = *this;
        usual.size = Vector3(0);
        Vector3 base = shape == "plane"      ? Vector3(10, 1, 10)
                       : shape == "cylinder" ? Vector3(1, 2, 1)
                                             : Vector3(1);
        for (int i = 0; i < 3; ++i) scale[i] = size[i] > 0 ? size[i] / base[i] : 1.0f;
        Vector3 unused;
        return usual.Build(unused, error);
    }
    // Equal recipes share one mesh, so that their renderers draw in one batch.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    std::ostringstream key;
    // The key must hold every field that Make reads, or different recipes would get the same mesh.
    key << shape << ' ' << size.x << ' ' << size.y << ' ' << size.z << ' ' << segments << ' ' << radius;
    // Held while Make runs too, so two threads cannot build the same recipe twice. The cache keeps
    // its own reference, so a mesh lives on after its last user, and an edit to it shows for all
    // who share it.
    std::lock_guard lock(mutex);
    auto& slot = cache[key.str()];
    if (!slot) slot = Make(*this);
    return slot;
}

// A plain text is short for a recipe with just that shape. `out` is written only once everything
// has passed, so it keeps its old value on an error.
std::string FieldTraits<MeshRecipe>::Read(const FieldNode& n, MeshRecipe& out, RefResolver& refs) {
    MeshRecipe recipe;
    if (n.IsString()) {
        recipe.shape = n.String();
    } else {
        static const std::vector<FieldInfo> fields = [] {
            std::vector<FieldInfo> list;
            FieldBuilder<MeshRecipe> builder(list);
            MeshRecipe::Describe(builder);
            return list;
        }();
        std::string error = ReadRecord(n, &recipe, fields, refs);
        if (!error.empty()) return error;
    }
    // With a model named, the shape is not checked, as Build does not look at it then.
    if (recipe.model.empty() && !MeshRecipe::IsKnownShape(recipe.shape)) {
        return "unknown mesh shape '" + recipe.shape +
               "' (box, sphere, capsule, cylinder, cone, plane, roundedBox)";
    }
    out = recipe;
    return {};
}

}  // namespace Engine
