#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where scene, template and recipe files are read from.
class ContentFolder {
public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    static std::filesystem::path Resolve(const std::string& relative) { return Path() / relative; }
};

}  // namespace Engine
