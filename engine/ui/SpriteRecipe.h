#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldNode.h"

namespace Engine {

class Sprite;

// A picture described as data and painted when it is first asked for:
//   {"size": [w, h], "border": [left, bottom, right, top], "unitSquare": 0.9,
//    "palette": {"name": colour}, "shapes": {"name": shape}, "layers": [layer, ...]}
// With "unitSquare", shapes, points, rows and lengths are given in a square from -1 to 1 (y up)
// that spans that share of the picture's width about its centre; without it, in pixels from the
// bottom-left corner.
// A shape is a record with one kind key and optional modifiers, in the recipe's own coordinates:
//   {"circle": [x, y], "radius": r}            {"box": [x, y], "half": [w, h], "corner": r}
//   {"segment": [[x, y], [x, y]]}              {"polygon": [[x, y], ...]}
//   {"smooth": [[x, y], ...], "samples": 12}   (a closed curve through the points)
//   {"teardrop": [x, y], "radius": r, "tip": [x, y]}   {"heart": [x, y], "size": s} (the bottom tip)
//   {"star": [x, y], "outer": r, "inner": r, "points": 5}   {"halfPlane": [x, y], "angle": degrees}
//   {"union": [...]}, {"intersect": [...]}, {"subtract": [a, b]}, {"smoothUnion": [...], "k": k}
//   {"use": "name"}: a shape of the recipe's "shapes" record
// Modifiers: "offset": [x, y] moves the shape, "shell": w makes an outline w wide on each side,
// "grow": g widens it (a segment grown by r is a line of radius r), "invert": true turns it inside out.
// Layers, painted in order:
//   {"fill": shape, "paint": paint, "softness": s}   (softness 1 pixel unless given)
//   {"shaded": shape, "top": c, "bottom": c, "outline": c, "outlineWidth": 0.06, "shadow": 0.3,
//    "gloss": 0.28, "from": row, "to": row}   (the icons' finish: drop shadow, outline, gradient, gloss)
//   {"text": "AD", "pixelSize": 46, "center": point, "color": c, "outline": 3, "outlineColor": c,
//    "shadowColor": c, "shadowOffset": [x, y]}   (a point is [x, y] or {"around": [x, y],
//    "radius": r, "angle": degrees})
// A paint is a colour, {"gradient": [top, bottom], "from": row, "to": row} or
// {"radial": [inner, outer], "center": [x, y], "from": r, "to": r}. A colour is "#rrggbb",
// "#rrggbbaa", a palette name, [r, g, b], [r, g, b, a] or [colour, alpha]; a number of a layer may
// also name a number of the palette.
class SpriteRecipe {
public:
    // `palette` (a record or a null node) overrides colours of the recipe's palette, for recipes
    // that reuse another's drawing in their own colours. Null with `error` naming the part that
    // does not fit.
    static std::shared_ptr<Sprite> Paint(const std::string& name, const FieldNode& recipe,
                                         const FieldNode& palette, std::string& error);
};

}  // namespace Engine
