#pragma once

#include <string>
#include <vector>

#include "engine/navigation/NavMeshBakeFile.h"

namespace Engine {

// The bakes the build made of the shipped levels, read from the content folder when first asked for.
// A file that cannot be read is no bakes; one that is damaged or of another kind is refused with a
// message, and every input is then baked as it comes.
class ShippedBakes {
public:
    explicit ShippedBakes(std::string path) : _path(std::move(path)) {}
    // The shipped bake of the input with this key, if there is one.
    const NavMeshBake* Find(const NavMeshBakeKey& key);

private:
    void Read();

    std::string _path;
    bool _read = false;
    std::vector<NavMeshBake> _bakes;
};

}  // namespace Engine
