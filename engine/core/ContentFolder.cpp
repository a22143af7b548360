#include "engine/core/ContentFolder.h"

#include <system_error>

namespace Engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
std::filesystem::path& Fallback() {
    static std::filesystem::path fallback;
    return fallback;
}
}  // namespace

const std::filesystem::path& ContentFolder::Path() {
    return Root();
}
void ContentFolder::Set(std::filesystem::path path) {
    Root() = std::move(path);
}
void ContentFolder::SetFallback(std::filesystem::path path) {
    Fallback() = std::move(path);
}

std::filesystem::path ContentFolder::Resolve(const std::string& relative) {
    std::filesystem::path path = Root() / relative;
    if (Fallback().empty()) return path;
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    std::filesystem::path fallback = Fallback() / relative;
    return std::filesystem::exists(fallback, error) ? fallback : path;
}

}  // namespace Engine
