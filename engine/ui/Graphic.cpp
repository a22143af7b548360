/*
 * Multiplies colour and tint channel by channel, alpha included, changing neither.
 */
#include "engine/ui/Graphic.h"

namespace Engine {

Color Graphic::DrawColor() const {
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
}

}  // namespace Engine
