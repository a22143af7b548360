#pragma once

#include <filesystem>

namespace Engine {

// Where the game keeps what must outlive a run: the stored settings and the SDK stand-ins' records.
class DataFolder {
public:
    // The folder Set named, else the platform's (phones), else $XDG_DATA_HOME/quellmark, else
    // $HOME/.local/share/quellmark.
    // Creates the folder when it is missing; a folder that cannot be made is reported by whoever writes
    // there.
    static std::filesystem::path Path();
    // The --data-dir flag.
    static void Set(std::filesystem::path folder);
    // The folder the platform gives its apps (SDL's preference path on phones).
    static void SetPlatformDefault(std::filesystem::path folder);
    // Back to the default rule; used by tests.
    static void Reset();
};

}  // namespace Engine
