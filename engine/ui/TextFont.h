#pragma once

#include "engine/core/FieldBuilder.h"

namespace Engine {

// The interface's typefaces (DejaVu Sans from fonts-dejavu-core).
enum class TextFont { Bold, Regular };

inline EnumNames DescribeEnum(TextFont) {
    return {{"Bold", 0}, {"Regular", 1}};
}

}  // namespace Engine
