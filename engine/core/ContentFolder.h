#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where scene, template and recipe files are read from.
class ContentFolder {
public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    // A folder searched after the content folder for files it lacks, so that tests can keep their own
    // scenes beside them; empty (the default) for none.
    static void SetFallback(std::filesystem::path path);
    static std::filesystem::path Resolve(const std::string& relative);
};

}  // namespace Engine
