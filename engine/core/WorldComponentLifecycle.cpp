/*
 * Takes components from enabled to started to updated, and out again. EnableComponent queues a
 * component that has not started; RunStarts calls Start and then gives it slots in the update
 * lists, which RunUpdates walks. Removal only nulls a slot, so a running loop keeps its indexes,
 * and Compact closes the holes after the loop.
 */
#include "engine/core/World.h"

#include "engine/core/CallbackErrors.h"

namespace Engine {

void World::EnableComponent(Component& c) {
    c._enableCalled = true;
    Ref<Component> alive(&c);
    try {
        c.OnEnable();
    } catch (...) {
        CallbackErrors::Report(alive.Get(), "OnEnable");
    }
    // OnEnable may have destroyed or disabled the component; it must then enter neither the queue
    // nor the lists.
    if (!alive || !c._enableCalled) return;
    if (!c._started) {
        if (!c._startQueued) {
            c._startQueued = true;
            _startQueue.emplace_back(&c);
        }
    } else {
        AddToLists(c);
    }
}

void World::DisableComponent(Component& c) {
    c._enableCalled = false;
    RemoveFromLists(c);
    Ref<Component> alive(&c);
    try {
        c.OnDisable();
    } catch (...) {
        CallbackErrors::Report(alive.Get(), "OnDisable");
    }
}

void World::AddToLists(Component& c) {
    if (c._type->hasUpdate && c._updateSlot < 0) {
        c._updateSlot = static_cast<int>(_updateList.size());
        _updateList.push_back(&c);
    }
    if (c._type->hasFixedUpdate && c._fixedSlot < 0) {
        c._fixedSlot = static_cast<int>(_fixedList.size());
        _fixedList.push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
    if (c._updateSlot >= 0) {
        _updateList[static_cast<size_t>(c._updateSlot)] = nullptr;
        c._updateSlot = -1;
        ++_updateHoles;
    }
    if (c._fixedSlot >= 0) {
        _fixedList[static_cast<size_t>(c._fixedSlot)] = nullptr;
        c._fixedSlot = -1;
        ++_fixedHoles;
    }
}

void World::RunStarts() {
    // Components that start now may enable others; those start in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].Get();
        if (!c) continue;
        c->_startQueued = false;
        // A component disabled while it waited is dropped here with its queued flag cleared, so
        // enabling it again queues it afresh.
        if (c->_started || !c->_enableCalled || c->_destroyed) continue;
        c->_started = true;
        Ref<Component> alive(c);
        try {
            c->Start();
        } catch (...) {
            CallbackErrors::Report(alive.Get(), "Start");
        }
        if (alive && c->_enableCalled) AddToLists(*c);
    }
    _startQueue.clear();
}

void World::RunUpdates(std::vector<Component*>& list, bool fixed) {
    // Components added by an update land past this count and first run in the next pass. The list
    // is read by index because such an addition may move its storage.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        try {
            if (fixed) {
                c->FixedUpdate();
            } else {
                c->Update();
            }
        } catch (...) {
            // A component destroyed or disabled by its own update has left its slot.
            CallbackErrors::Report(list[i] == c ? c : nullptr, fixed ? "FixedUpdate" : "Update");
        }
    }
    Compact(list, fixed);
}

// Keeps the order and rewrites the slots: [A, null, B] becomes [A, B], and B's slot goes from 2 to
// 1.
void World::Compact(std::vector<Component*>& list, bool fixed) {
    int& holes = fixed ? _fixedHoles : _updateHoles;
    if (holes == 0) return;
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        (fixed ? c->_fixedSlot : c->_updateSlot) = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
    holes = 0;
}

}  // namespace Engine
