/*
 * Holds the non-template part of field reading: lists of floats, colours, enum values and whole
 * records, called by the templates in the header. Each reader returns an empty string on success
 * and otherwise a message, to which callers add the place, as in "field 'tint': expected a list of
 * 3 numbers". ReadRecord ties them together: it finds the FieldInfo for a member's name and runs
 * its `read`, which leads back into the templates.
 */
#include "engine/core/FieldBuilder.h"

#include "engine/core/World.h"

namespace Engine {

// Items are written as they are checked, so after an error `out` may hold some new values; a
// caller that must keep its old value passes a local array.
std::string ReadFloats(const FieldNode& n, float* out, int count) {
    if (!n.IsArray() || n.Size() != static_cast<size_t>(count)) {
        return "expected a list of " + std::to_string(count) + " numbers";
    }
    for (int i = 0; i < count; ++i) {
        FieldNode item = n.At(static_cast<size_t>(i));
        if (!item.IsNumber()) return "expected a list of " + std::to_string(count) + " numbers";
        out[i] = static_cast<float>(item.Number());
    }
    return {};
}

std::string FieldTraits<Color>::Read(const FieldNode& n, Color& out, RefResolver&) {
    if (n.IsString()) {
        if (!Color::FromHex(n.String().c_str(), out)) return "expected a colour like \"#ff8800\"";
        return {};
    }
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    if (n.IsArray() && (n.Size() == 3 || n.Size() == 4)) {
        std::string error = ReadFloats(n, c, static_cast<int>(n.Size()));
        if (!error.empty()) return error;
        out = {c[0], c[1], c[2], c[3]};
        return {};
    }
    return "expected a colour like \"#ff8800\" or [r, g, b, a]";
}

std::string ReadEnum(const FieldNode& n, int& out, const EnumNames& names) {
    if (n.IsString()) {
        std::string text = n.String();
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return {};
            }
        }
        return "unknown value \"" + text + "\"";
    }
    if (n.IsInteger()) {
        int value = static_cast<int>(n.Integer());
        // Without names any whole number is taken. With {"Fire", 0} and {"Water", 1}, both "Water"
        // and 1 give 1, and 2 is refused.
        if (names.empty()) {
            out = value;
            return {};
        }
        for (const auto& entry : names) {
            if (entry.second == value) {
                out = value;
                return {};
            }
        }
        return "value " + std::to_string(value) + " is out of range";
    }
    return "expected a name or a whole number";
}

std::string DescribeObject(const GameObject& object) { return "object '" + object.Name() + "'"; }

void ForEachLiveObject(const std::function<bool(GameObject&)>& visit) {
    if (World::Exists()) World::Current().ForEachObject(visit);
}

const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name) {
    // From the end: of two fields of one name, the later one is the one files set.
    for (auto f = fields.rbegin(); f != fields.rend(); ++f) {
        if (f->name == name) return &*f;
    }
    return nullptr;
}

std::string ReadRecord(const FieldNode& n, void* record, const std::vector<FieldInfo>& fields, RefResolver& refs) {
    if (!n.IsObject()) return "expected a record";
    for (const auto& [key, value] : n.Members()) {
        const FieldInfo* field = FindField(fields, *key);
        // A field listed by Copied has no `read`, so a file that names it gets the same error as
        // for an unknown name.
        if (!field || !field->read) return "unknown field '" + *key + "'";
        std::string error = field->read(value, record, refs);
        if (!error.empty()) return "field '" + *key + "': " + error;
    }
    return {};
}

}  // namespace Engine
