#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// A content path that was checked to stay inside the content folder, with the file it names found once,
// so that a reader can key a cache by the file and read it without finding it again.
class ContentFile {
public:
    ContentFile() = default;
    const std::string& Relative() const { return _relative; }
    const std::filesystem::path& Resolved() const { return _resolved; }

private:
    friend class ContentFolder;
    std::string _relative;
    std::filesystem::path _resolved;
};

}  // namespace Engine
