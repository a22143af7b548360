#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ContentFile.h"
#include "engine/core/ContentSource.h"

namespace Engine {

// Where scene, template, recipe and font files are read from. Content paths are relative and stay inside.
class ContentFolder {
public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    // A folder searched after the content folder for files it lacks, so that tests can keep their own
    // scenes beside them; empty (the default) for none.
    static void SetFallback(std::filesystem::path path);
    static std::filesystem::path Resolve(const std::string& relative);
    // Empty when `relative` names a place inside the folder; otherwise why it does not.
    static std::string CheckPath(const std::string& relative);
    // Checks `relative` and finds its file once; otherwise why the path is refused.
    static std::string Locate(const std::string& relative, ContentFile& file);
    // The text of a content file; otherwise an error without the path in front.
    static std::string Read(const std::string& relative, size_t maxBytes, std::string& text);
    static std::string Read(const ContentFile& file, size_t maxBytes, std::string& text);
    // The program installs the platform's source at start-up; nullptr goes back to plain files.
    static void SetSource(std::unique_ptr<ContentSource> source);
};

}  // namespace Engine
