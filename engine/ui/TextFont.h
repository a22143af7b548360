#pragma once

#include "engine/core/FieldBuilder.h"

namespace Engine {

// The interface's typefaces: DejaVu Sans (fonts-dejavu-core) for small text, and Comfortaa Bold
// (fonts-comfortaa), a rounded display face for titles, buttons and figures. Display falls back to
// DejaVu Sans Bold where its file is missing.
enum class TextFont { Bold, Regular, Display };

inline EnumNames DescribeEnum(TextFont) {
    return {{"Bold", 0}, {"Regular", 1}, {"Display", 2}};
}

}  // namespace Engine
