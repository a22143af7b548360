#include "engine/core/ContentFolder.h"

namespace Engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
}  // namespace

const std::filesystem::path& ContentFolder::Path() { return Root(); }
void ContentFolder::Set(std::filesystem::path path) { Root() = std::move(path); }

}  // namespace Engine
