#pragma once

#include <optional>
#include <string>

namespace Engine {

// Where content bytes come from. Core reads plain files; the program installs the platform's source
// (engine/platform), which also reads inside an Android package.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    // The whole file, or nullopt with the reason in error.
    virtual std::optional<std::string> Read(const std::string& path, std::string& error) const = 0;
};

}  // namespace Engine
