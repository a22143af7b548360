#include "engine/core/ContentFolder.h"

#include <fstream>
#include <sstream>

namespace Engine {

namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}

// Tools and tests that never start the platform layer read plain files.
class PlainFiles final : public ContentSource {
public:
    std::optional<std::string> Read(const std::string& path, std::string& error) const override {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        if (!in || in.bad()) {
            error = "no such file or not readable";
            return std::nullopt;
        }
        return std::move(bytes).str();
    }
};

std::unique_ptr<ContentSource>& Source() {
    static std::unique_ptr<ContentSource> source = std::make_unique<PlainFiles>();
    return source;
}

}  // namespace

const std::filesystem::path& ContentFolder::Path() {
    return Root();
}
void ContentFolder::Set(std::filesystem::path path) {
    Root() = std::move(path);
}

std::optional<std::string> ContentFolder::Read(const std::string& relative, std::string& error) {
    std::string why;
    std::optional<std::string> bytes = Source()->Read(Resolve(relative).string(), why);
    if (!bytes) error = relative + ": cannot be read (" + why + ")";
    return bytes;
}

void ContentFolder::SetSource(std::unique_ptr<ContentSource> source) {
    Source() = source ? std::move(source) : std::make_unique<PlainFiles>();
}

}  // namespace Engine
