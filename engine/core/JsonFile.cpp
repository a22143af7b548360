#include "engine/core/JsonFile.h"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/AssetCache.h"
#include "engine/core/ContentFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/FileAccess.h"
#include "engine/core/internal/QuickJsonParser.h"

namespace Engine {

namespace {

// What a byte is to the condensing below.
enum ByteKind : unsigned char { Space = 1, Mark = 2, Opens = 4, Closes = 8, Quote = 16 };

constexpr std::array<unsigned char, 256> ByteKinds() {
    std::array<unsigned char, 256> kinds{};
    for (unsigned char c : {' ', '\t', '\n', '\r'}) kinds[c] = Space;
    for (unsigned char c : {',', ':'}) kinds[c] = Mark;
    for (unsigned char c : {'[', '{'}) kinds[c] = Mark | Opens;
    for (unsigned char c : {']', '}'}) kinds[c] = Mark | Closes;
    kinds['"'] = Quote;
    return kinds;
}

// The text without the white space beside a bracket, brace, comma or colon, which is most of what an
// indented file holds and costs the parser nearly as much as the values; false when brackets nest
// deeper than MaxDepth (counted here so that a deep value is never built at all). Texts are kept byte
// for byte and white space between two other tokens stays as one space, so the condensed text holds
// the same tokens: it parses to the same value, and fails to parse exactly when the original does.
bool Condense(std::string_view text, std::string& out) {
    static constexpr std::array<unsigned char, 256> kinds = ByteKinds();
    const auto kind = [&](size_t i) { return kinds[static_cast<unsigned char>(text[i])]; };
    out.resize(text.size());
    char* to = out.data();
    int depth = 0;
    bool afterMark = false;  // the last byte kept is a bracket, brace, comma or colon
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char k = kind(i);
        if (k & Space) {
            size_t next = i + 1;
            while (next < text.size() && (kind(next) & Space)) ++next;
            if (!afterMark && next < text.size() && !(kind(next) & Mark)) *to++ = ' ';
            i = next;
            continue;
        }
        *to++ = text[i++];
        afterMark = k & Mark;
        if (k & Quote) {
            // Up to the quote that no backslash escapes.
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) *to++ = text[i++];
                *to++ = text[i++];
            }
            if (i < text.size()) *to++ = text[i++];
        } else if (k & Opens) {
            if (++depth > JsonFile::MaxDepth) return false;
        } else if (k & Closes) {
            --depth;
        }
    }
    out.resize(static_cast<size_t>(to - out.data()));
    return true;
}

std::string ParseRead(const std::string& name, const std::string& readError, const std::string& text,
                      nlohmann::json& out) {
    if (!readError.empty()) return name + ": " + readError;
    std::string error = JsonFile::Parse(text, out);
    return error.empty() ? error : name + ": " + error;
}

// A parsed file with the size and hash of the text it was parsed from, which tell whether the file has
// changed since without keeping a second copy of it.
struct KeptJson {
    size_t size = 0;
    size_t hash = 0;
    nlohmann::json value;
    bool ParsedFrom(const std::string& text) const {
        return text.size() == size && std::hash<std::string>{}(text) == hash;
    }
};

}  // namespace

std::string JsonFile::Parse(std::string_view text, nlohmann::json& out) {
    if (text.size() > MaxBytes) return "larger than " + std::to_string(MaxBytes >> 20) + " MiB";
    // The game's own files take the quick way; any other text, and every fault, the library's.
    if (QuickJsonParser(text, MaxDepth).Parse(out)) return {};
    std::string condensed;
    if (!Condense(text, condensed)) return "nested deeper than " + std::to_string(MaxDepth) + " levels";
    try {
        out = nlohmann::json::parse(condensed);
    } catch (const nlohmann::json::exception&) {
        // Parsed again as written, so that the message names the line and column in the file.
        try {
            out = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            return std::string("not valid JSON: ") + e.what();
        }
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
    if (error.empty() && kept && kept->ParsedFrom(text)) {
        out = std::shared_ptr<const nlohmann::json>(kept, &kept->value);
        return {};
    }
    auto parsed = std::make_shared<KeptJson>();
    error = ParseRead(file.Relative(), error, text, parsed->value);
    if (!error.empty()) return error;
    parsed->size = text.size();
    parsed->hash = std::hash<std::string>{}(text);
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
