#pragma once

#include <string>

#include "engine/core/FieldNode.h"
#include "engine/ui/SdfPainter.h"

namespace Engine {

// Reads a sprite recipe's shape descriptions into signed distances. A shape is a record with one
// kind key and optional modifiers, in the recipe's own coordinates:
//   {"circle": [x, y], "radius": r}            {"box": [x, y], "half": [w, h], "corner": r}
//   {"segment": [[x, y], [x, y]]}              {"polygon": [[x, y], ...]}
//   {"smooth": [[x, y], ...], "samples": 12}   (a closed curve through the points)
//   {"teardrop": [x, y], "radius": r, "tip": [x, y]}   {"heart": [x, y], "size": s} (the bottom tip)
//   {"star": [x, y], "outer": r, "inner": r, "points": 5}   {"halfPlane": [x, y], "angle": degrees}
//   {"union": [...]}, {"intersect": [...]}, {"subtract": [a, b]}, {"smoothUnion": [...], "k": k}
//   {"use": "name"}: a shape of the recipe's "shapes" record
// Modifiers: "offset": [x, y] moves the shape, "shell": w makes an outline w wide on each side,
// "grow": g widens it (a segment grown by r is a line of radius r), "invert": true turns it inside out.
class SdfShapeReader {
public:
    // `named` is the recipe's "shapes" record, or a null node.
    explicit SdfShapeReader(FieldNode named) : _named(named) {}

    // Null with `error` naming the part that does not fit.
    SdfPainter::Shape Read(const FieldNode& node, std::string& error) const;

    // [x, y]; false when the node is not two numbers.
    static bool ReadPoint(const FieldNode& node, Vector2& out);
    // A number member, or `fallback` when it is absent; false when present but not a number.
    static bool ReadNumber(const FieldNode& node, const char* key, float fallback, float& out);

private:
    SdfPainter::Shape ReadKind(const FieldNode& node, std::string& error, int depth) const;
    SdfPainter::Shape ReadWithModifiers(const FieldNode& node, std::string& error, int depth) const;

    FieldNode _named;
};

}  // namespace Engine
