#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sprite;

// The interface's pictures, each drawn from its recipe the first time it is asked for and kept
// for the rest of the run.
class SpriteLibrary {
public:
    // Null, with an error in the log, when there is no recipe of that name.
    static const Sprite* Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace Engine
