/*
 * Makes, copies, places and destroys game objects. NewObject stores an object and its transform;
 * CreateObject puts it live into a scene at once, while Instantiate fills a copy that is not live
 * yet and usually ends with MakeLive. Destroy only records its target, and the immediate path runs
 * the callbacks of a whole tree before ReleaseObject frees it. The free functions at the end
 * forward to the current world.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/CallbackErrors.h"
#include "engine/core/Log.h"

namespace Engine {

GameObject& World::NewObject(std::string name, bool live) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), live));
    GameObject& object = *owned;
    _objects.push_back(std::move(owned));
    // A list iterator stays valid while other objects come and go, so ReleaseObject can erase this
    // object without a search.
    object._slot = std::prev(_objects.end());
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = &object;
    transform->_type = &ComponentRegistry::TypeOf<Transform>();
    // A transform has no lifecycle calls of its own; it never waits to start.
    transform->_awoken = true;
    transform->_started = true;
    object._transform = transform.get();
    object._components.push_back(std::move(transform));
    return object;
}

GameObject* World::CreateObject(std::string name, Scene* scene) {
    GameObject& object = NewObject(std::move(name), true);
    // Needs either a scene argument or an active scene, since the result is used at once.
    object._scene = scene ? scene : _activeScene;
    object._scene->_roots.push_back(&object);
    object.RefreshActive();
    return &object;
}

GameObject* World::CreateTemplate(std::string name) {
    return &NewObject(std::move(name), false);
}

void World::SetSceneOfTree(GameObject& object, Scene* scene) {
    object._scene = scene;
    for (Transform* child : object.GetTransform().Children()) SetSceneOfTree(child->GetGameObject(), scene);
}

void World::PlaceInScene(GameObject& object) {
    if (!object._live) return;
    Transform* parent = object.GetTransform().Parent();
    if (parent) {
        SetSceneOfTree(object, parent->GetGameObject()._scene);
        return;
    }
    Scene* scene = object._scene ? object._scene : _activeScene;
    SetSceneOfTree(object, scene);
    // Appends without looking for an earlier entry, so a root that comes here must not be in the
    // list already.
    scene->_roots.push_back(&object);
}

void World::RemoveRoot(GameObject& object) {
    if (object._scene) std::erase(object._scene->_roots, &object);
}

void World::MakeLive(GameObject& root, Scene* scene) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole tree is marked before PlaceInScene, which ignores an object that is not live.
        o->_live = true;
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    // Under a parent the scene argument has no effect: PlaceInScene takes the parent's scene.
    if (!root.GetTransform().Parent()) {
        root._scene = scene ? scene : _activeScene;
    }
    PlaceInScene(root);
    root.RefreshActive();
}

namespace {

// The objects and components of a tree: what its copy maps.
size_t CountInTree(const GameObject& object) {
    // The transform is in the component list too, so an object with two other components and no
    // children counts 1 + 3 = 4.
    size_t count = 1 + object.Components().size();
    for (const Transform* child : object.GetTransform().Children())
        count += CountInTree(child->GetGameObject());
    return count;
}

}  // namespace

void World::CopyTree(const GameObject& original, GameObject& copy) {
    CloneMap map;
    map.Reserve(CountInTree(original));
    std::vector<std::pair<const Component*, Component*>> pairs;
    CloneTree(original, copy, map, pairs);
    // Fields second, once every object of the copy exists to be referenced.
    for (auto& [from, to] : pairs) {
        for (const FieldInfo& field : from->Type().fields) field.copy(to, from, map);
    }
}

void World::CopyInto(const GameObject& original, GameObject& copy) {
    // CopyTree names the children but not the top object, whose name Instantiate passes to
    // NewObject instead.
    copy.SetName(original.Name());
    CopyTree(original, copy);
    copy.GetTransform().MarkDirty();
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation, bool asTemplate) {
    if (parent && !parent->CanHold(original.GetTransform())) {
        Log::Error("the copy of '" + original.Name() + "' goes to the root: under '" +
                   parent->GetGameObject().Name() + "' the hierarchy would be deeper than " +
                   std::to_string(Transform::MaxDepth) + " levels");
        // A refused parent does not fail the call. From here on the copy is handled as if no
        // parent had been given, world pose included.
        parent = nullptr;
    }
    // Built as not live, with MakeLive last, so that activation meets finished fields and the
    // final pose.
    GameObject& copy = NewObject(original.Name(), false);
    CopyTree(original, copy);
    Transform& t = copy.GetTransform();
    if (parent) {
        // Linked directly, so the copy keeps its local pose: an original at local (1, 0, 0) gives
        // a copy at (1, 0, 0) relative to the new parent.
        parent->_children.push_back(&t);
        t._parent = parent;
    } else if (original.GetTransform().Parent()) {
        // A copy of a child placed at the root keeps the world pose of the original.
        const Transform& from = original.GetTransform();
        t.SetLocalPosition(from.Position());
        t.SetLocalRotation(from.Rotation());
        t.SetLocalScale(from.LossyScale());
    }
    // Set after the parent link and the copied pose, so given values win over both; the scale has
    // no such override.
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
    t.MarkDirty();
    // Under a template parent the copy stays a template even when `asTemplate` is false.
    if (!asTemplate && (!parent || !parent->GetGameObject().IsTemplate())) MakeLive(copy);
    return &copy;
}

// Walks depth-first, entering each object, transform and copied component in `map`, so that
// CopyTree can later turn references to originals into references to copies. `pairs` leaves out
// transforms, whose pose is copied right here.
void World::CloneTree(const GameObject& original, GameObject& copy, CloneMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    map.Add(&original, &copy);
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    map.Add(&from, &to);
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copy._components.reserve(original.Components().size());
    for (const auto& c : original.Components()) {
        // NewObject has already given the copy its transform; adding this one would make a second.
        if (c.get() == &from) continue;
        Component* made = copy.AddComponent(c->Type());
        // A component that cannot be made is left out of `map` and `pairs`, and the rest of the
        // tree is still copied.
        if (!made) {
            Log::Error("cannot copy component '" + c->TypeName() + "' of object '" + original.Name() +
                       "': the type cannot be made");
            continue;
        }
        made->SetEnabled(c->Enabled());
        map.Add(c.get(), made);
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : from.Children()) {
        GameObject& childCopy = NewObject(child->GetGameObject().Name(), false);
        // SetParent without its checks and world poses: the copy is new, off the scene and no deeper
        // than its original, and it keeps its local pose.
        Transform& childTransform = childCopy.GetTransform();
        childTransform._parent = &to;
        to._children.push_back(&childTransform);
        ++Transform::_pathChanges;
        childTransform.MarkDirty();
        childCopy.RefreshActive();
        CloneTree(child->GetGameObject(), childCopy, map, pairs);
    }
}

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    // The delay counts on the world clock: 2 seconds asked for at time 10 fall due at 12. Zero or
    // a negative delay goes straight to the queue.
    if (delaySeconds > 0) {
        _delayedDestroys.push_back({Ref<Object>(target), _clock.time + delaySeconds});
    } else {
        _destroyQueue.emplace_back(target);
    }
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*component);
    }
}

void World::DestroyComponentNow(Component& c) {
    // A transform is never removed on its own; it goes with its object. The flag also ends a
    // repeated call made from the component's own OnDisable or OnDestroy.
    if (c._destroyed || dynamic_cast<Transform*>(&c)) return;
    c._destroyed = true;
    Ref<Component> alive(&c);
    if (c._enableCalled) DisableComponent(c);
    // OnDisable may have freed the component, so `alive` is asked before `c` is touched, and again
    // after OnDestroy.
    if (alive && c._awoken && c._gameObject->_live) {
        try {
            c.OnDestroy();
        } catch (...) {
            CallbackErrors::Report(alive.Get(), "OnDestroy");
        }
    }
    if (!alive) return;
    c.StopAllRoutines();
    c.CancelInvoke();
    RemoveFromLists(c);
    auto& list = c._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Erasing the owning pointer frees the component, so `c` must not be used after this.
    if (it != list.end()) list.erase(it);
}

void World::DestroyObjectNow(GameObject& object) {
    if (object._destroying) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole tree is marked before any callback runs, so a callback that destroys an object
        // of this tree returns at the check above.
        o->_destroying = true;
        tree.push_back(o);
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    // Disabled calls for the whole tree, then destroyed calls, then the memory.
    object.RefreshActive();
    for (GameObject* o : tree) {
        // Works on a snapshot of handles, because a callback may change the object's component
        // list.
        for (auto& ref : o->ComponentSnapshot()) {
            Component* c = ref.Get();
            if (!c || c->_destroyed) continue;
            c->_destroyed = true;
            // An object's one transform has no destroyed call.
            if (c->_awoken && o->_live && c != o->_transform) {
                try {
                    c->OnDestroy();
                } catch (...) {
                    CallbackErrors::Report(ref.Get(), "OnDestroy");
                }
            }
            if (Component* still = ref.Get()) {
                still->StopAllRoutines();
                still->CancelInvoke();
                RemoveFromLists(*still);
            }
        }
    }
    // Only the top object is unhooked from its parent or scene; ReleaseObject takes the children
    // apart below it.
    Transform& t = object.GetTransform();
    if (t._parent) {
        std::erase(t._parent->_children, &t);
        t._parent = nullptr;
    } else {
        RemoveRoot(object);
    }
    ReleaseObject(object);
}

// Frees the children first, then the components, then the object. No callbacks are made here;
// DestroyObjectNow has finished them for the whole tree.
void World::ReleaseObject(GameObject& object) {
    for (Transform* child : std::vector<Transform*>(object.GetTransform().Children())) {
        child->_parent = nullptr;
        ReleaseObject(child->GetGameObject());
    }
    object.GetTransform()._children.clear();
    // Components go before the object so that their handles clear while the object still reads as alive.
    while (!object._components.empty()) object._components.pop_back();
    // Destroys the object itself; `object` is a dead reference from here on, in the caller as
    // well.
    _objects.erase(object._slot);
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (!object._live) return;
    Transform& t = object.GetTransform();
    if (t.Parent()) t.SetParent(nullptr);
    // Removing before adding leaves one entry in the roots, even when the object already survives
    // loads.
    RemoveRoot(object);
    SetSceneOfTree(object, _persistentScene);
    _persistentScene->_roots.push_back(&object);
}

std::vector<const Scene*> World::SearchOrder() const {
    // The persistent scene comes last, so FindObjectOfType prefers a match in a loaded scene to
    // one among the surviving objects.
    std::vector<const Scene*> order(_loadedScenes.begin(), _loadedScenes.end());
    order.push_back(_persistentScene);
    return order;
}

void World::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        // An object is visited before its children, and a true result passes up through every
        // level to end the whole search.
        if (visit(o)) return true;
        for (Transform* child : o.GetTransform().Children()) {
            if (walk(child->GetGameObject())) return true;
        }
        return false;
    };
    for (const Scene* scene : SearchOrder()) {
        // Iterates over a copy, so roots that the visitor adds to this scene neither disturb the
        // loop nor get visited by it.
        for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) {
            if (walk(*root)) return;
        }
    }
}

void World::ProcessDestroyQueue() {
    // Destroy calls made while destroying join the same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // The handle is copied out because a Destroy call from a callback may grow the queue and
        // move its elements. A target queued twice yields null the second time, which
        // DestroyImmediate ignores.
        Ref<Object> target = _destroyQueue[i];
        DestroyImmediate(target.Get());
    }
    _destroyQueue.clear();
}

// The editor's usual calls, on the current world.
void Destroy(Object* target, float delaySeconds) {
    World::Current().Destroy(target, delaySeconds);
}
void DestroyImmediate(Object* target) {
    World::Current().DestroyImmediate(target);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().DontDestroyOnLoad(*object);
}
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return original ? World::Current().Instantiate(*original, parent) : nullptr;
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return original ? World::Current().Instantiate(*original, parent, &position, &rotation) : nullptr;
}

}  // namespace Engine
