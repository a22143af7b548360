/*
 * Maps relative content paths to files and reads them through a replaceable source. Reading by
 * path goes through Locate, which runs CheckPath, then Resolve, and fills a ContentFile; the
 * current source then supplies the bytes. Errors travel as strings, with empty meaning success.
 * The folders and the source are shared by the whole program, so changing one affects later
 * lookups or reads everywhere.
 */
#include "engine/core/ContentFolder.h"

#include <system_error>

#include "engine/core/FileAccess.h"

namespace Engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
std::filesystem::path& Fallback() {
    static std::filesystem::path fallback;
    return fallback;
}

// Tools and tests that never start the platform layer read plain files.
class PlainFiles final : public ContentSource {
public:
    std::string Read(const std::string& path, size_t maxBytes, std::string& bytes) const override {
        return FileAccess::Read(path, maxBytes, FileAccess::Links::Follow, bytes);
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
void ContentFolder::SetFallback(std::filesystem::path path) {
    Fallback() = std::move(path);
}

// The content folder wins over the fallback. When neither has the file, the content folder's path
// is returned, so the result need not exist.
std::filesystem::path ContentFolder::Resolve(const std::string& relative) {
    std::filesystem::path path = Root() / relative;
    if (Fallback().empty()) return path;
    // With an error code, a failed existence test counts as a missing file instead of throwing.
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    std::filesystem::path fallback = Fallback() / relative;
    return std::filesystem::exists(fallback, error) ? fallback : path;
}

std::string ContentFolder::CheckPath(const std::string& relative) {
    std::filesystem::path path(relative);
    if (relative.empty()) return "an empty path";
    // Joining a rooted path with / can discard the folder on the left, so it is refused.
    if (path.has_root_path()) return "the path must be relative to the content folder";
    // Inner steps are folded first: "a/../b" becomes "b" and passes, while "a/../../b" becomes
    // "../b" and is refused.
    const std::filesystem::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return "the path must stay inside the content folder";
    return {};
}

std::string ContentFolder::Locate(const std::string& relative, ContentFile& file) {
    std::string error = CheckPath(relative);
    // A refused path leaves `file` as it was.
    if (!error.empty()) return error;
    file._relative = relative;
    file._resolved = Resolve(relative);
    return {};
}

std::string ContentFolder::Read(const std::string& relative, size_t maxBytes, std::string& text) {
    ContentFile file;
    std::string error = Locate(relative, file);
    return error.empty() ? Read(file, maxBytes, text) : error;
}

std::string ContentFolder::Read(const ContentFile& file, size_t maxBytes, std::string& text) {
    return Source()->Read(file.Resolved().string(), maxBytes, text);
}

void ContentFolder::SetSource(std::unique_ptr<ContentSource> source) {
    // Never left null, since Read calls the source without a check.
    Source() = source ? std::move(source) : std::make_unique<PlainFiles>();
}

}  // namespace Engine
