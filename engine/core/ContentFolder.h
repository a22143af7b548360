#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ContentSource.h"

namespace Engine {

// Where scene, template, recipe and font files are read from.
class ContentFolder {
public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    static std::filesystem::path Resolve(const std::string& relative) { return Path() / relative; }
    // Every content read goes through here. nullopt with "<relative>: cannot be read (...)" in error
    // when the file is missing or unreadable.
    static std::optional<std::string> Read(const std::string& relative, std::string& error);
    // The program installs the platform's source at start-up; nullptr goes back to plain files.
    static void SetSource(std::unique_ptr<ContentSource> source);
};

}  // namespace Engine
