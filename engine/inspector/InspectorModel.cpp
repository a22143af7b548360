/*
 * Finds a component's registered type by its run-time class to name it and edit its fields, and
 * writes the time scale straight to the world's clock, keeping only the pause flag and the scale
 * to resume.
 */
#include "engine/inspector/InspectorModel.h"

#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

const ComponentType* TypeOf(const Component& component) {
    // typeid of the reference gives the most derived class, so the lookup is by that and not by
    // Component.
    return ComponentRegistry::Find(std::type_index(typeid(component)));
}

}  // namespace

std::string InspectorModel::TypeName(const Component& component) {
    const ComponentType* type = TypeOf(component);
    return type ? type->name : "";
}

bool InspectorModel::EditComponent(Component& component, FieldEditor& editor) {
    const ComponentType* type = TypeOf(component);
    if (!type) return false;
    bool changed = false;
    for (const FieldInfo& field : type->fields) {
        // The edit call stands first in the ||: the other way round, fields after a changed one
        // would not be shown.
        if (field.edit) changed = field.edit(&component, editor) || changed;
    }
    return changed;
}

bool InspectorModel::EditField(Component& component, const std::string& name, FieldEditor& editor) {
    const ComponentType* type = TypeOf(component);
    if (!type) return false;
    for (const FieldInfo& field : type->fields) {
        if (field.name == name && field.edit) return field.edit(&component, editor);
    }
    return false;
}

float InspectorModel::TimeScale() const {
    return _world.GetClock().timeScale;
}

void InspectorModel::SetTimeScale(float scale) {
    _world.GetClock().timeScale = std::max(0.0f, scale);
    // A scale set by hand ends a pause and leaves the saved scale unused.
    _paused = false;
}

void InspectorModel::SetPaused(bool paused) {
    // Pausing twice would save the paused 0 as the scale to resume.
    if (paused == _paused) return;
    if (paused) {
        _scaleBeforePause = _world.GetClock().timeScale;
        _world.GetClock().timeScale = 0;
    } else {
        _world.GetClock().timeScale = _scaleBeforePause;
    }
    _paused = paused;
}

}  // namespace Engine
