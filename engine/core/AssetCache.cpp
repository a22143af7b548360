/*
 * Holds type-erased assets under kind and key together, so one file can have an entry per kind;
 * Add replaces an earlier one.
 */
#include "engine/core/AssetCache.h"

namespace Engine {

std::shared_ptr<void> AssetCache::Find(std::type_index kind, const std::string& key) const {
    auto it = _assets.find({kind, key});
    return it == _assets.end() ? nullptr : it->second;
}

void AssetCache::Add(std::type_index kind, const std::string& key, std::shared_ptr<void> asset) {
    _assets[{kind, key}] = std::move(asset);
}

}  // namespace Engine
