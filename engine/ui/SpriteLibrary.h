#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sprite;

// The interface's pictures by name: the widget kit's own, or the recipe file "sprites/<name>.json"
// under the content folder (SpriteRecipe.h), or {"extends": "gloves", "palette": {...}}: another
// recipe's drawing in colours of its own. Each is painted the first time it is asked for and kept
// for the rest of the run: painting is slow and every world shows the same pictures.
class SpriteLibrary {
public:
    // Null with `error` naming the recipe file when there is no such picture or it does not fit.
    static const Sprite* Load(std::string_view name, std::string& error);
    // Null, with the error in the log.
    static const Sprite* Get(std::string_view name);
    static bool Has(std::string_view name);
    // The widget kit's pictures, then the content folder's recipes in name order.
    static std::vector<std::string> Names();
};

}  // namespace Engine
