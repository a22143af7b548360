#pragma once

#include <string>

#include "engine/core/FieldNode.h"
#include "engine/ui/SdfPainter.h"

namespace Engine {

// Reads the shapes of a sprite recipe (SpriteRecipe.h lists them) into signed distances.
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
