#pragma once

#include "engine/core/ContentSource.h"

namespace Engine {

// Content through SDL's file abstraction: plain files on desktop, the package's assets on Android
// (a relative path there names an asset).
class SdlContentSource final : public ContentSource {
public:
    std::string Read(const std::string& path, size_t maxBytes, std::string& bytes) const override;
};

}  // namespace Engine
