#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}

// The XDG rule ignores unset, empty and relative values.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path>& PlatformDefault() {
    static std::optional<std::filesystem::path> platform;
    return platform;
}

std::filesystem::path DefaultPath() {
    if (PlatformDefault()) return *PlatformDefault();
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / "quellmark";
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "quellmark";
    // No home at all (a bare service account): beside the working directory rather than nowhere.
    std::error_code error;
    return std::filesystem::absolute("quellmark", error);
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path path = Chosen() ? *Chosen() : DefaultPath();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path;
}

void DataFolder::Set(std::filesystem::path folder) {
    // Resolved now so that a later change of working directory does not move the data.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    Chosen() = error ? folder : absolute;
}

void DataFolder::SetPlatformDefault(std::filesystem::path folder) {
    PlatformDefault() = std::move(folder);
}

void DataFolder::Reset() {
    Chosen().reset();
    PlatformDefault().reset();
}

}  // namespace Engine
