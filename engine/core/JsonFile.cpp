#include "engine/core/JsonFile.h"

#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/AssetCache.h"
#include "engine/core/ContentFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/FileAccess.h"

namespace Engine {

namespace {

// Counted before parsing so that a deep value is never built at all.
bool NestedTooDeeply(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '"':
                // Past the string in a loop of its own: up to the quote that no backslash escapes.
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\') ++i;
                }
                break;
            case '[':
            case '{':
                if (++depth > JsonFile::MaxDepth) return true;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

std::string ParseRead(const std::string& name, const std::string& readError, const std::string& text,
                      nlohmann::json& out) {
    if (!readError.empty()) return name + ": " + readError;
    std::string error = JsonFile::Parse(text, out);
    return error.empty() ? error : name + ": " + error;
}

// A parsed file with the text it was parsed from, which tells whether the file has changed since.
struct KeptJson {
    std::string text;
    nlohmann::json value;
};

}  // namespace

std::string JsonFile::Parse(std::string_view text, nlohmann::json& out) {
    if (text.size() > MaxBytes) return "larger than " + std::to_string(MaxBytes >> 20) + " MiB";
    if (NestedTooDeeply(text)) return "nested deeper than " + std::to_string(MaxDepth) + " levels";
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    return {};
}

std::string JsonFile::ReadContent(const std::string& relative, nlohmann::json& out) {
    ContentFile file;
    std::string error = ContentFolder::Locate(relative, file);
    return error.empty() ? ReadContent(file, out) : relative + ": " + error;
}

std::string JsonFile::ReadContent(const ContentFile& file, nlohmann::json& out) {
    std::string text;
    std::string error = ContentFolder::Read(file, MaxBytes, text);
    return ParseRead(file.Relative(), error, text, out);
}

std::string JsonFile::ReadContentKept(const std::string& relative, AssetCache& cache,
                                      std::shared_ptr<const nlohmann::json>& out) {
    ContentFile file;
    if (std::string refused = ContentFolder::Locate(relative, file); !refused.empty()) {
        return relative + ": " + refused;
    }
    std::string text;
    std::string error = ContentFolder::Read(file, MaxBytes, text);
    const std::string key = file.Resolved().lexically_normal().string();
    auto kept = std::static_pointer_cast<const KeptJson>(cache.Find(typeid(KeptJson), key));
    if (error.empty() && kept && kept->text == text) {
        out = std::shared_ptr<const nlohmann::json>(kept, &kept->value);
        return {};
    }
    auto parsed = std::make_shared<KeptJson>();
    error = ParseRead(file.Relative(), error, text, parsed->value);
    if (!error.empty()) return error;
    parsed->text = std::move(text);
    out = std::shared_ptr<const nlohmann::json>(parsed, &parsed->value);
    cache.Add(typeid(KeptJson), key, std::move(parsed));
    return {};
}

std::string JsonFile::ReadData(const std::filesystem::path& file, nlohmann::json& out) {
    std::string text;
    std::string error = FileAccess::Read(file, MaxBytes, FileAccess::Links::Refuse, text);
    return ParseRead(file.string(), error, text, out);
}

}  // namespace Engine
