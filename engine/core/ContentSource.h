#pragma once

#include <cstddef>
#include <string>

namespace Engine {

// Where content bytes come from. Core reads plain files; the program installs the platform's source
// (engine/platform), which also reads inside an Android package.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    // The whole file into `bytes`; otherwise why not (missing, unreadable, over `maxBytes`).
    virtual std::string Read(const std::string& path, size_t maxBytes, std::string& bytes) const = 0;
};

}  // namespace Engine
