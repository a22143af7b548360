/*
 * Turns a record tree into a distance function that can be sampled point by point. Read starts at
 * depth 0, ReadKind builds the basic shape from the first kind key it finds, and ReadWithModifiers
 * wraps that in offset, shell, grow and invert. Combinations and named shapes call back into
 * ReadWithModifiers one level deeper. A failure returns an empty shape and sets the error text, to
 * which each outer level adds its own place. The returned functions hold copies of their numbers
 * and points, so they don't depend on the record afterwards.
 */
#include "engine/ui/internal/SdfShapeReader.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/Sdf.h"

namespace Engine {

namespace {

using Shape = SdfPainter::Shape;

// Deeper than any picture needs; stops a shape that uses itself.
constexpr int kDeepest = 16;

bool ReadPoints(const FieldNode& node, std::vector<Vector2>& out, size_t least) {
    // The array check comes first, before Size and At are used on the node. On a later failure the
    // output may hold the points read so far.
    if (!node.IsArray() || node.Size() < least) return false;
    out.clear();
    for (size_t i = 0; i < node.Size(); ++i) {
        Vector2 p;
        if (!SdfShapeReader::ReadPoint(node.At(i), p)) return false;
        out.push_back(p);
    }
    return true;
}

std::vector<Vector2> Star(Vector2 center, float outer, float inner, int points) {
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, starting at 90 degrees, along +y.
        // Five points make ten corners 36 degrees apart: outer at 90, inner at 126, outer at 162.
        float a = (90 + 180.0f / static_cast<float>(points) * static_cast<float>(i)) * Math::Deg2Rad;
        corners.push_back(center + (i % 2 ? inner : outer) * Vector2(std::cos(a), std::sin(a)));
    }
    return corners;
}

}  // namespace

bool SdfShapeReader::ReadPoint(const FieldNode& node, Vector2& out) {
    // Exactly two numbers are accepted; on failure the output keeps its old value.
    if (!node.IsArray() || node.Size() != 2 || !node.At(0).IsNumber() || !node.At(1).IsNumber()) return false;
    out = Vector2(static_cast<float>(node.At(0).Number()), static_cast<float>(node.At(1).Number()));
    return true;
}

bool SdfShapeReader::ReadNumber(const FieldNode& node, const char* key, float fallback, float& out) {
    // A missing key is no error and gives the fallback, while a key that holds something other
    // than a number fails and leaves the output alone. Callers for whom a key is required must
    // test for it themselves, as box does with half.
    if (!node.Has(key)) {
        out = fallback;
        return true;
    }
    if (!node.Member(key).IsNumber()) return false;
    out = static_cast<float>(node.Member(key).Number());
    return true;
}

Shape SdfShapeReader::Read(const FieldNode& node, std::string& error) const {
    return ReadWithModifiers(node, error, 0);
}

Shape SdfShapeReader::ReadWithModifiers(const FieldNode& node, std::string& error, int depth) const {
    // Depths 0 to 16 are read and 17 is refused. Only the parts of a combination and named shapes
    // add a level, so a shape that uses itself ends here with an error instead of overflowing the
    // stack.
    if (depth > kDeepest) {
        error = "shapes nest deeper than " + std::to_string(kDeepest);
        return nullptr;
    }
    if (!node.IsObject()) {
        error = "a shape must be a record";
        return nullptr;
    }
    Shape shape = ReadKind(node, error, depth);
    if (!shape) return nullptr;
    Vector2 offset(0);
    float shell = 0, grow = 0;
    if (node.Has("offset") && !ReadPoint(node.Member("offset"), offset)) {
        error = "offset must be [x, y]";
        return nullptr;
    }
    if (!ReadNumber(node, "shell", 0, shell) || !ReadNumber(node, "grow", 0, grow)) {
        error = "shell and grow must be numbers";
        return nullptr;
    }
    // Unlike the other modifiers, an invert that is not a boolean is no error and counts as false.
    bool invert = node.Has("invert") && node.Member("invert").IsBool() && node.Member("invert").Bool();
    // The modifiers apply in this fixed order, whatever their order in the record. A distance of 3
    // with shell 2 and grow 1 becomes |3| - 2 = 1, then 1 - 1 = 0, so the point lies on the new
    // edge; invert flips the sign last. Each lambda captures a copy of the shape made so far; by
    // reference it would end up calling itself.
    if (node.Has("offset")) shape = [shape, offset](Vector2 p) { return shape(p - offset); };
    if (node.Has("shell")) shape = [shape, shell](Vector2 p) { return std::abs(shape(p)) - shell; };
    if (node.Has("grow")) shape = [shape, grow](Vector2 p) { return shape(p) - grow; };
    if (invert) shape = [shape](Vector2 p) { return -shape(p); };
    return shape;
}

Shape SdfShapeReader::ReadKind(const FieldNode& node, std::string& error, int depth) const {
    Vector2 at(0), other(0);
    float a = 0, b = 0;
    std::vector<Vector2> points;
    auto bad = [&](const std::string& what) -> Shape {
        error = what;
        return nullptr;
    };
    // The first key found in this order decides the kind: a record with both circle and box is
    // read as a circle. A missing radius counts as 1, but one that is not a number is an error.
    if (node.Has("circle")) {
        if (!ReadPoint(node.Member("circle"), at) || !ReadNumber(node, "radius", 1, a)) {
            return bad("circle needs a centre [x, y] and a radius");
        }
        return [at, a](Vector2 p) { return Sdf::Circle(p, at, a); };
    }
    if (node.Has("box")) {
        if (!ReadPoint(node.Member("box"), at) || !node.Has("half") ||
            !ReadPoint(node.Member("half"), other) || !ReadNumber(node, "corner", 0, a)) {
            return bad("box needs a centre [x, y], a half size [w, h] and a corner radius");
        }
        return [at, other, a](Vector2 p) { return Sdf::Box(p, at, other, a); };
    }
    if (node.Has("segment")) {
        // ReadPoints sets only a lower limit, so the upper one is checked here.
        if (!ReadPoints(node.Member("segment"), points, 2) || points.size() != 2) {
            return bad("segment needs two points");
        }
        return [from = points[0], to = points[1]](Vector2 p) { return Sdf::Segment(p, from, to); };
    }
    if (node.Has("polygon") || node.Has("smooth")) {
        bool smooth = node.Has("smooth");
        // Samples is checked for plain polygons as well, though only smooth uses it. The limit of
        // 1 holds before the cast, which cuts off the fraction: 12.7 becomes 12, and 0.9 is
        // refused rather than becoming 0.
        if (!ReadPoints(node.Member(smooth ? "smooth" : "polygon"), points, 3) ||
            !ReadNumber(node, "samples", 12, a) || a < 1) {
            return bad("polygon and smooth need three points or more (and whole samples per span)");
        }
        if (smooth) points = Sdf::SmoothOutline(points, static_cast<int>(a));
        return [points](Vector2 p) { return Sdf::Polygon(p, points); };
    }
    if (node.Has("teardrop")) {
        if (!ReadPoint(node.Member("teardrop"), at) || !ReadNumber(node, "radius", 1, a) ||
            !node.Has("tip") || !ReadPoint(node.Member("tip"), other)) {
            return bad("teardrop needs a centre [x, y], a radius and a tip [x, y]");
        }
        points = Sdf::Teardrop(at, a, other);
        return [points](Vector2 p) { return Sdf::Polygon(p, points); };
    }
    if (node.Has("heart")) {
        if (!ReadPoint(node.Member("heart"), at) || !ReadNumber(node, "size", 1, a)) {
            return bad("heart needs a tip [x, y] and a size");
        }
        return [at, a](Vector2 p) { return Sdf::Heart(p, at, a); };
    }
    if (node.Has("star")) {
        if (!ReadPoint(node.Member("star"), at) || !ReadNumber(node, "outer", 1, a) ||
            !ReadNumber(node, "inner", 0.5f, b) || !ReadNumber(node, "points", 5, other.x) || other.x < 2) {
            return bad("star needs a centre [x, y], outer and inner radii and two points or more");
        }
        points = Star(at, a, b, static_cast<int>(other.x));
        return [points](Vector2 p) { return Sdf::Polygon(p, points); };
    }
    if (node.Has("halfPlane")) {
        if (!ReadPoint(node.Member("halfPlane"), at) || !ReadNumber(node, "angle", 0, a)) {
            return bad("halfPlane needs a point [x, y] and an angle");
        }
        return [at, a](Vector2 p) { return Sdf::HalfPlane(p, at, a); };
    }
    // These keys are tried in this order, and the first one present is used.
    for (const char* kind : {"union", "intersect", "subtract", "smoothUnion"}) {
        if (!node.Has(kind)) continue;
        FieldNode list = node.Member(kind);
        // At least two parts, so parts[0] in the fold below exists.
        if (!list.IsArray() || list.Size() < 2) return bad(std::string(kind) + " needs two shapes or more");
        std::vector<Shape> parts;
        for (size_t i = 0; i < list.Size(); ++i) {
            Shape part = ReadWithModifiers(list.At(i), error, depth + 1);
            // The message is put together from the inner error before bad overwrites it, so a
            // nested failure reads from the outside in, with the index of the part counted from 0.
            if (!part) return bad(std::string(kind) + " " + std::to_string(i) + ": " + error);
            parts.push_back(std::move(part));
        }
        std::string name = kind;
        // Only two are allowed: the first part is the one cut from and the second is the cutter,
        // as the fold passes them in that order.
        if (name == "subtract" && parts.size() != 2) return bad("subtract needs two shapes");
        // Read for all four kinds, so a k that is not a number fails a plain union too; only
        // smoothUnion uses the value.
        if (!ReadNumber(node, "k", 0.1f, a)) return bad("k must be a number");
        // Folded from the first part on, as the recipes' code would write it.
        std::function<float(float, float)> join = Sdf::Union;
        if (name == "intersect") join = Sdf::Intersect;
        if (name == "subtract") join = Sdf::Subtract;
        if (name == "smoothUnion") join = [a](float d, float e) { return Sdf::SmoothUnion(d, e, a); };
        // Parts and join are captured by value, since the locals are gone by the time the shape is
        // sampled. Three parts give join(join(p0, p1), p2).
        return [parts, join](Vector2 p) {
            float d = parts[0](p);
            for (size_t i = 1; i < parts.size(); ++i) d = join(d, parts[i](p));
            return d;
        };
    }
    if (node.Has("use")) {
        // A use that is not a string is looked up as an empty name.
        std::string name = node.Member("use").IsString() ? node.Member("use").String() : "";
        if (!_named.Raw() || !_named.Has(name))
            return bad("no shape named '" + name + "' in the recipe's shapes");
        // The named record is read afresh at each use, with its own modifiers; those of the record
        // that uses it are then applied on top by the caller.
        Shape used = ReadWithModifiers(_named.Member(name), error, depth + 1);
        if (!used) return bad("shape '" + name + "': " + error);
        return used;
    }
    return bad(
        "a shape needs one of circle, box, segment, polygon, smooth, teardrop, heart, star, halfPlane, "
        "union, intersect, subtract, smoothUnion or use");
}

}  // namespace Engine
