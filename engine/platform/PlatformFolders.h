#pragma once

#include <filesystem>

namespace Engine {

// Where the program reads its content and keeps its data, by platform. On Android the content is the
// package's assets and the data folder is SDL's preference path; on desktop the content is the folder
// beside the program (else the source tree it was built from) and the data folder follows XDG. Content
// is read through SDL either way, so both read the same way.
class PlatformFolders {
public:
    static void Install(const char* argv0, const std::filesystem::path& sourceContent);
};

}  // namespace Engine
