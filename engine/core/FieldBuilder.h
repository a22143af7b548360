/*
 * Turns a type's Describe function into a list of FieldInfo entries that read, copy and edit its
 * members without the caller knowing the type. FieldBuilder stores a member pointer in type-erased
 * functions; when run, these cast the owner back and go through ReadField, CopyField or EditField
 * to the FieldTraits specialisation for the member's type. Lists and records come back to the same
 * functions for their parts, so they can be nested. Reads return an empty string or an error,
 * copies use the CloneMap to redirect references, and edits return whether the value changed.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

// An enumeration lists its names for files with a function found by argument-dependent lookup:
//   inline EnumNames DescribeEnum(PowersType) { return {{"Fire", 0}, {"Water", 1}}; }
using EnumNames = std::vector<std::pair<const char*, int>>;

template <class T>
class FieldBuilder;

// How one C++ type is read from a file and taken over by a copy. Specialised below.
template <class T>
struct FieldTraits;

// Components describe themselves the same way, so they are excluded by their base; otherwise a
// component type would also match as a value record.
template <class T>
concept Record = requires(FieldBuilder<T>& b) { T::Describe(b); } && !std::is_base_of_v<Component, T>;

template <class T>
std::string ReadField(const FieldNode& node, T& out, RefResolver& refs) {
    // The work sits in a struct because a function template cannot be partially specialised, which
    // glm vectors, Ref<T> and std::vector<T> need.
    return FieldTraits<T>::Read(node, out, refs);
}

template <class T>
void CopyField(T& dst, const T& src, const CloneMap& map) {
    FieldTraits<T>::Copy(dst, src, map);
}

// Types without an Edit (assets set up in code) are shown, not edited.
template <class T>
bool EditField(const std::string& label, T& value, FieldEditor& editor) {
    // Asks at compile time whether the specialisation has an Edit, so a type without one still
    // compiles and only shows a fixed text.
    if constexpr (requires { FieldTraits<T>::Edit(label, value, editor); }) {
        return FieldTraits<T>::Edit(label, value, editor);
    } else {
        editor.Shown(label, "(set up in code)");
        return false;
    }
}

template <>
struct FieldTraits<bool> {
    static std::string Read(const FieldNode& n, bool& out, RefResolver&) {
        if (!n.IsBool()) return "expected true or false";
        out = n.Bool();
        return {};
    }
    static void Copy(bool& d, const bool& s, const CloneMap&) { d = s; }
    static bool Edit(const std::string& label, bool& value, FieldEditor& e) { return e.Bool(label, value); }
};

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
    static std::string Read(const FieldNode& n, T& out, RefResolver&) {
        if (!n.IsNumber()) return "expected a number";
        // A whole number must be written as one: 3 is accepted for an int, 3.0 is refused because
        // the parser keeps it as a floating-point value.
        if constexpr (std::is_integral_v<T>) {
            if (!n.IsInteger()) return "expected a whole number";
            out = static_cast<T>(n.Integer());
        } else {
            out = static_cast<T>(n.Number());
        }
        return {};
    }
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
    static bool Edit(const std::string& label, T& value, FieldEditor& e) {
        if constexpr (std::is_integral_v<T>) {
            long long edited = static_cast<long long>(value);
            if (!e.Integer(label, edited)) return false;
            // For types narrower than long long, an edit past the range stops at its end: in a
            // uint8_t, 300 becomes 255 and -5 becomes 0.
            value =
                static_cast<T>(std::clamp<long long>(edited, std::numeric_limits<T>::min(),
                                                     static_cast<long long>(std::numeric_limits<T>::max())));
        } else {
            double edited = value;
            if (!e.Number(label, edited)) return false;
            value = static_cast<T>(edited);
        }
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static std::string Read(const FieldNode& n, std::string& out, RefResolver&) {
        if (!n.IsString()) return "expected a text";
        out = n.String();
        return {};
    }
    static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
    static bool Edit(const std::string& label, std::string& value, FieldEditor& e) {
        return e.Text(label, value);
    }
};

std::string ReadFloats(const FieldNode& n, float* out, int count);

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    static std::string Read(const FieldNode& n, glm::vec<N, float, glm::defaultp>& out, RefResolver&) {
        return ReadFloats(n, &out[0], N);
    }
    static void Copy(glm::vec<N, float, glm::defaultp>& d, const glm::vec<N, float, glm::defaultp>& s,
                     const CloneMap&) {
        d = s;
    }
    static bool Edit(const std::string& label, glm::vec<N, float, glm::defaultp>& value, FieldEditor& e) {
        return e.Floats(label, &value[0], N);
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static std::string Read(const FieldNode& n, Quaternion& out, RefResolver&) {
        // Read into a local first, so `out` keeps its rotation when the list is bad.
        Vector3 e;
        std::string error = ReadFloats(n, &e[0], 3);
        if (error.empty()) out = Math::Euler(e);
        return error;
    }
    static void Copy(Quaternion& d, const Quaternion& s, const CloneMap&) { d = s; }
    static bool Edit(const std::string& label, Quaternion& value, FieldEditor& e) {
        Vector3 degrees = Math::EulerAngles(value);
        // Without a change the quaternion is left alone, since going to angles and back could
        // alter it by rounding.
        if (!e.Floats(label, &degrees[0], 3)) return false;
        value = Math::Euler(degrees);
        return true;
    }
};

// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct FieldTraits<Color> {
    static std::string Read(const FieldNode& n, Color& out, RefResolver&);
    static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
    static bool Edit(const std::string& label, Color& value, FieldEditor& e) {
        return e.Colour(label, value);
    }
};

std::string ReadEnum(const FieldNode& n, int& out, const EnumNames& names);

template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static std::string Read(const FieldNode& n, E& out, RefResolver&) {
        int value = 0;
        std::string error;
        // An enum without a DescribeEnum passes an empty list, which makes ReadEnum accept any
        // whole number.
        if constexpr (requires(E e) { DescribeEnum(e); }) {
            error = ReadEnum(n, value, DescribeEnum(E{}));
        } else {
            error = ReadEnum(n, value, {});
        }
        if (error.empty()) out = static_cast<E>(value);
        return error;
    }
    static void Copy(E& d, const E& s, const CloneMap&) { d = s; }
    static bool Edit(const std::string& label, E& value, FieldEditor& e) {
        int edited = static_cast<int>(value);
        bool changed = false;
        if constexpr (requires(E v) { DescribeEnum(v); }) {
            changed = e.Enum(label, edited, DescribeEnum(E{}));
        } else {
            // Without names the enum is edited as its number, passed through long long because
            // that is what Integer takes.
            long long number = edited;
            changed = e.Integer(label, number);
            edited = static_cast<int>(number);
        }
        if (changed) value = static_cast<E>(edited);
        return changed;
    }
};

std::string DescribeObject(const GameObject& object);
// Visits the current world's live objects until `visit` returns true.
void ForEachLiveObject(const std::function<bool(GameObject&)>& visit);

// References: {"ref": id} (optionally with "path") names an object of the same file,
// {"template": "path"} a template; a component reference takes that object's component of its type.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Read(const FieldNode& n, Ref<T>& out, RefResolver& refs) {
        if (n.IsNull()) {
            out.Reset();
            return {};
        }
        std::string error;
        // A handle to the object itself may be resolved later, but a component reference needs the
        // object now, because GetComponent must look inside it.
        GameObject* object =
            std::is_same_v<T, GameObject> ? refs.ResolveObjectLater(n, error) : refs.ResolveObject(n, error);
        if (!object) return error;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else {
            T* target = object->GetComponent<T>();
            if (!target) return DescribeObject(*object) + " has no component of the field's type";
            out = target;
        }
        return {};
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
        T* original = s.Get();
        if (!original) {
            d.Reset();
            return;
        }
        // The map is keyed by Object address. A T that is not derived from Object, such as an
        // interface that a component implements, needs dynamic_cast to reach that address.
        const Object* key = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            key = original;
        } else {
            key = dynamic_cast<const Object*>(original);
        }
        // A target inside the copied template is replaced by its own copy; one outside it is not
        // in the map and stays shared. If A and B are copied as A2 and B2, a reference from A to B
        // becomes one from A2 to B2, while a reference to an uncopied C still leads to C.
        Object* copy = map.Find(key);
        d = copy ? dynamic_cast<T*>(copy) : original;
    }
    // By the name of the target's object: the first live object of that name (with a component of the
    // type) takes its place; an empty name clears the reference.
    static bool Edit(const std::string& label, Ref<T>& value, FieldEditor& e) {
        const GameObject* target = value ? ObjectOf(*value.Get()) : nullptr;
        std::string name = target ? target->Name() : "";
        if (!e.Reference(label, name)) return false;
        if (name.empty()) {
            value.Reset();
            return true;
        }
        T* found = nullptr;
        ForEachLiveObject([&](GameObject& object) {
            if (object.Name() != name) return false;
            if constexpr (std::is_same_v<T, GameObject>) {
                found = &object;
            } else {
                found = object.GetComponent<T>();
            }
            // An object of the right name but without the component does not stop the search; the
            // next one of that name is tried.
            return found != nullptr;
        });
        // An unknown name leaves the reference as it was and reports no change.
        if (!found) return false;
        value = found;
        return true;
    }

private:
    static const GameObject* ObjectOf(const T& target) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return &target;
        } else {
            // T may be an interface, hence the dynamic_cast; a target that is no component yields
            // null, and the editor then gets an empty name.
            const auto* component = dynamic_cast<const Component*>(&target);
            return component ? &component->GetGameObject() : nullptr;
        }
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Read(const FieldNode& n, std::vector<T>& out, RefResolver& refs) {
        if (!n.IsArray()) return "expected a list";
        // Filled aside and moved in at the end, so a bad item leaves the old list whole. The error
        // counts items from 0: a bad third one gives "item 2: expected a number".
        std::vector<T> items(n.Size());
        for (size_t i = 0; i < n.Size(); ++i) {
            std::string error = ReadField(n.At(i), items[i], refs);
            if (!error.empty()) return "item " + std::to_string(i) + ": " + error;
        }
        out = std::move(items);
        return {};
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) CopyField(d[i], s[i], map);
    }
    static bool Edit(const std::string& label, std::vector<T>& value, FieldEditor& e) {
        if (!e.BeginGroup(label + " (" + std::to_string(value.size()) + ")")) return false;
        bool changed = false;
        for (size_t i = 0; i < value.size(); ++i) {
            // std::vector<bool> hands out proxies instead of bool references, so the item is
            // edited in a local and written back.
            if constexpr (std::is_same_v<T, bool>) {
                bool item = value[i];
                if (EditField(std::to_string(i), item, e)) {
                    value[i] = item;
                    changed = true;
                }
            } else {
                // The call stands before the || so that the remaining items are still shown after
                // an earlier one changed.
                changed = EditField(std::to_string(i), value[i], e) || changed;
            }
        }
        e.EndGroup();
        return changed;
    }
};

// The field of that name, or null.
const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name);

std::string ReadRecord(const FieldNode& n, void* record, const std::vector<FieldInfo>& fields, RefResolver& refs);

// Value records (table rows) list their fields with a static Describe, as components do.
template <Record T>
struct FieldTraits<T> {
    static const std::vector<FieldInfo>& Fields() {
        // Built on the first call and kept for the rest of the run, so the returned reference and
        // pointers into the list stay valid.
        static const std::vector<FieldInfo> fields = [] {
            std::vector<FieldInfo> list;
            FieldBuilder<T> builder(list);
            T::Describe(builder);
            return list;
        }();
        return fields;
    }
    static std::string Read(const FieldNode& n, T& out, RefResolver& refs) {
        return ReadRecord(n, &out, Fields(), refs);
    }
    static bool Edit(const std::string& label, T& value, FieldEditor& e) {
        if (!e.BeginGroup(label)) return false;
        bool changed = false;
        for (const FieldInfo& f : Fields()) {
            if (f.edit) changed = f.edit(&value, e) || changed;
        }
        e.EndGroup();
        return changed;
    }
    static void Copy(T& d, const T& s, const CloneMap& map) {
        // `copy` is called without a check, so every entry must have one; both Field and Copied
        // set it.
        for (const FieldInfo& f : Fields()) f.copy(&d, &s, map);
    }
};

// Lists the editor fields of a component type or record.
template <class T>
class FieldBuilder {
public:
    explicit FieldBuilder(std::vector<FieldInfo>& fields) : _fields(fields) {}

    // A field that files set and copies take over.
    template <class M>
    FieldBuilder& Field(std::string name, M T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        // `owner` must have been made from a T*. A pointer to a base converted to void* may hold
        // another address, and the cast back would not correct it.
        info.read = [member](const FieldNode& n, void* owner, RefResolver& refs) {
            return ReadField(n, static_cast<T*>(owner)->*member, refs);
        };
        info.copy = [member](void* dst, const void* src, const CloneMap& map) {
            CopyField(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, map);
        };
        // Keeps its own copy of the name, since `info` is moved into the list below.
        info.edit = [member, label = info.name](void* owner, FieldEditor& editor) {
            return EditField(label, static_cast<T*>(owner)->*member, editor);
        };
        _fields.push_back(std::move(info));
        return *this;
    }

    // State set up in code (meshes, clips) that copies take over as it is but files cannot set.
    template <class M>
    FieldBuilder& Copied(std::string name, M T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        // Plain assignment without the map: pointers held in the member go on naming the same
        // targets as in the original. With `read` and `edit` left empty, files are refused and
        // record editing skips the field.
        info.copy = [member](void* dst, const void* src, const CloneMap&) {
            static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
        };
        _fields.push_back(std::move(info));
        return *this;
    }

private:
    // Borrowed from the caller, so the list must outlive the builder.
    std::vector<FieldInfo>& _fields;
};

}  // namespace Engine
