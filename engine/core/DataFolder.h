#pragma once

#include <filesystem>

namespace Engine {

// Where the game keeps what must outlive a run: the stored settings and the SDK stand-ins' records.
class DataFolder {
public:
    // $XDG_DATA_HOME/quellmark, else $HOME/.local/share/quellmark, unless Set named another.
    // Creates the folder when it is missing; a folder that cannot be made is reported by whoever writes
    // there.
    static std::filesystem::path Path();
    // The --data-dir flag.
    static void Set(std::filesystem::path folder);
    // Back to the default rule; used by tests.
    static void Reset();
};

}  // namespace Engine
