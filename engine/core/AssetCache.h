#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Engine {

// What was made from files (the asset loader's assets, the parsed scene files), by kind and file,
// kept by the world so that every user of a file shares one object and the next world reads the
// files afresh.
class AssetCache {
public:
    std::shared_ptr<void> Find(std::type_index kind, const std::string& key) const;
    void Add(std::type_index kind, const std::string& key, std::shared_ptr<void> asset);
    void Clear() { _assets.clear(); }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _assets;
};

}  // namespace Engine
