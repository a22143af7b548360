#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Component;
class FieldEditor;
class GameObject;
class World;

// What the inspector shows and changes, apart from how it draws: the selected object, the components'
// editor fields, the time scale and pause, the frame's timings and the buttons the program adds.
class InspectorModel {
public:
    // A button with one whole-number value (a level id, a number of coins).
    struct Action {
        std::string name;
        std::string valueLabel;
        int value = 0;
        std::function<void(int)> run;
    };

    explicit InspectorModel(World& world) : _world(world) {}

    World& GetWorld() const { return _world; }

    GameObject* Selected() const { return _selected.Get(); }
    void Select(GameObject* object) { _selected = object; }

    // The registered type name of a component ("" when it has none).
    static std::string TypeName(const Component& component);
    // Shows every editor field of the component to `editor`; true when one changed.
    static bool EditComponent(Component& component, FieldEditor& editor);
    // The one field of that name; false when there is none or it did not change.
    static bool EditField(Component& component, const std::string& field, FieldEditor& editor);

    float TimeScale() const;
    void SetTimeScale(float scale);
    bool Paused() const { return _paused; }
    // Pausing sets the time scale to 0 and resuming puts back the one before.
    void SetPaused(bool paused);

    // A line the inspector shows above everything (what the program wants its user to keep in mind).
    const std::string& Notice() const { return _notice; }
    void SetNotice(std::string notice) { _notice = std::move(notice); }

    void AddAction(Action action) { _actions.push_back(std::move(action)); }
    std::vector<Action>& Actions() { return _actions; }

private:
    World& _world;
    Ref<GameObject> _selected;
    bool _paused = false;
    float _scaleBeforePause = 1;
    std::vector<Action> _actions;
    std::string _notice;
};

}  // namespace Engine
