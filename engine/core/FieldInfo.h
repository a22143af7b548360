#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldEditor.h"
#include "engine/core/FieldNode.h"

namespace Engine {

class Object;
class GameObject;

// While a template is copied: each original object and component mapped to its copy. An open table
// of pairs, sized once for the copy: a node per entry cost more than the copy's own work.
class CloneMap {
public:
    // Room for `count` pairs, so that the table does not grow as the copy goes.
    void Reserve(size_t count) { Grow(count); }
    void Add(const Object* original, Object* copy) {
        if (2 * (_size + 1) > _slots.size()) Grow(_size + 1);
        Slot& slot = SlotOf(original);
        if (!slot.original) ++_size;
        slot = {original, copy};
    }
    Object* Find(const Object* original) const {
        if (_slots.empty()) return nullptr;
        return const_cast<CloneMap*>(this)->SlotOf(original).copy;
    }

private:
    struct Slot {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };
    Slot& SlotOf(const Object* original) {
        const size_t mask = _slots.size() - 1;
        size_t i = ((reinterpret_cast<uintptr_t>(original) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (_slots[i].original && _slots[i].original != original) i = (i + 1) & mask;
        return _slots[i];
    }
    // At most half full, so that a probe ends soon.
    void Grow(size_t count) {
        size_t capacity = 16;
        while (capacity < 2 * count) capacity *= 2;
        if (capacity <= _slots.size()) return;
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(capacity));
        for (const Slot& slot : old) {
            if (slot.original) SlotOf(slot.original) = slot;
        }
    }
    std::vector<Slot> _slots;
    size_t _size = 0;
};

// What a file reader offers field readers: the objects that references in the file name.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object named by {"ref": id, "path": "Child/Grandchild"} or {"template": "path"};
    // null with `error` set when there is none.
    virtual GameObject* ResolveObject(const FieldNode& node, std::string& error) = 0;
    // The same for a handle to the object itself, which may wait: a template it names is read when the
    // handle is first used.
    virtual GameObject* ResolveObjectLater(const FieldNode& node, std::string& error) {
        return ResolveObject(node, error);
    }
};

// One editor field of a component type or a record: how files set it and how copies take it over.
struct FieldInfo {
    std::string name;
    // Empty when files may not set the field (it is only copied).
    std::function<std::string(const FieldNode&, void* owner, RefResolver&)> read;
    std::function<void(void* dst, const void* src, const CloneMap&)> copy;
    // Shows the value to an editor and takes its change; true when it changed. Empty for copied-only state.
    std::function<bool(void* owner, FieldEditor&)> edit;
};

}  // namespace Engine
