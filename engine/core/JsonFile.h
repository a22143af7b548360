#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

class AssetCache;
class ContentFile;

// The one way JSON enters the program. Every failure (unreadable, too large, nested too deeply, not
// JSON, a number out of range) comes back as a message; nothing throws past it.
class JsonFile {
public:
    static constexpr size_t MaxBytes = 16u << 20;
    // Deep enough for any hand-written file, shallow enough that copying or destroying a value cannot
    // exhaust the stack.
    static constexpr int MaxDepth = 256;

    // A file under the content folder; the message starts with `relative`.
    static std::string ReadContent(const std::string& relative, nlohmann::json& out);
    static std::string ReadContent(const ContentFile& file, nlohmann::json& out);
    // The same for a file read again and again (a scene loaded on every visit): its value is kept in
    // `cache` and parsed again only when the file's text has changed, so that an edit is still seen.
    static std::string ReadContentKept(const std::string& relative, AssetCache& cache,
                                       std::shared_ptr<const nlohmann::json>& out);
    // A file in the data folder, opened without following a link; the message starts with `file`.
    static std::string ReadData(const std::filesystem::path& file, nlohmann::json& out);
    // Text already in memory; the message says what is wrong, without a file name.
    static std::string Parse(std::string_view text, nlohmann::json& out);
};

}  // namespace Engine
