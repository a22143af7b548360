#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SdfPainter.h"

namespace Engine {

// The widget kit's own pictures, light greys that take the image colour as their tint (panels,
// buttons, rounds, rings, bars) and plain white; the game's pictures are recipe files.
class BuiltInSprites {
public:
    struct Recipe {
        std::string name;
        int width;
        int height;
        // Sliced drawing's borders in pixels (left, bottom, right, top).
        Vector4 border;
        std::function<void(SdfPainter&)> paint;
    };

    static const std::vector<Recipe>& All();
    static const Recipe* Find(std::string_view name);
};

}  // namespace Engine
