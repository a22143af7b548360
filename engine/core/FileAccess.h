#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and appends on the POSIX calls, so that a link can be refused where it must be.
class FileAccess {
public:
    enum class Links { Follow, Refuse };

    // The file's text; otherwise an error ("cannot be read: ...", "is not a file", "larger than ...").
    static std::string Read(const std::filesystem::path& file, size_t maxBytes, Links links,
                            std::string& text);
    // Appends to a data file, made when missing; a link in its place is never followed.
    static std::string Append(const std::filesystem::path& file, std::string_view text);
};

}  // namespace Engine
