/*
 * Reads a layer mask from a file node, as an integer of ready-made bits or as an array of layer
 * numbers, and leaves `out` untouched when it returns an error.
 */
#include "engine/physics/LayerMask.h"

namespace Engine {

std::string FieldTraits<LayerMask>::Read(const FieldNode& n, LayerMask& out, RefResolver&) {
    if (n.IsInteger()) {
        long long bits = n.Integer();
        if (bits < 0 || bits > 0xffffffffll) return "a layer mask must lie between 0 and 4294967295";
        out = LayerMask(static_cast<uint32_t>(bits));
        return {};
    }
    if (!n.IsArray()) return "expected a layer mask number or a list of layers";
    uint32_t bits = 0;
    for (size_t i = 0; i < n.Size(); ++i) {
        const FieldNode& item = n.At(i);
        if (!item.IsInteger() || item.Integer() < 0 || item.Integer() > 31) {
            return "item " + std::to_string(i) + ": expected a layer from 0 to 31";
        }
        // Repeats merge: [0, 3, 3] gives 1 | 8 = 9, and an empty list gives 0.
        bits |= 1u << item.Integer();
    }
    out = LayerMask(bits);
    return {};
}

}  // namespace Engine
