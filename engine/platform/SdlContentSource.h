#pragma once

#include "engine/core/ContentSource.h"

namespace Engine {

// Content through SDL's file abstraction: plain files on desktop, the package's assets on Android
// (a relative path there names an asset).
class SdlContentSource final : public ContentSource {
public:
    std::optional<std::string> Read(const std::string& path, std::string& error) const override;
};

}  // namespace Engine
