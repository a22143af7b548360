#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/CallbackErrors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

namespace Engine {

namespace {
World* g_current = nullptr;
}

World::World(WorldConfig config) : _config(config), _scheduler(_clock), _templates(*this) {
    g_current = this;
    _allScenes.push_back(std::make_unique<Scene>());
    _persistentScene = _allScenes.back().get();
    _persistentScene->_name = "DontDestroyOnLoad";
    _allScenes.push_back(std::make_unique<Scene>());
    _activeScene = _allScenes.back().get();
    _activeScene->_name = "Untitled";
    _loadedScenes.push_back(_activeScene);
}

World::~World() {
    // Tear down without lifecycle calls: the run is over.
    _updateList.clear();
    _fixedList.clear();
    _objects.clear();
    // Assets may hold what their systems made: let them go first.
    _assets.Clear();
    _systems.clear();
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    return *g_current;
}
bool World::Exists() {
    return g_current != nullptr;
}

// ---- objects ---------------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, bool live) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), live));
    GameObject& object = *owned;
    _objects.push_back(std::move(owned));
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
        o->_live = true;
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    if (!root.GetTransform().Parent()) {
        root._scene = scene ? scene : _activeScene;
    }
    PlaceInScene(root);
    root.RefreshActive();
}

namespace {

void CloneTree(World& world, const GameObject& original, GameObject& copy, CloneMap& map,
               std::vector<std::pair<const Component*, Component*>>& pairs);

}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation, bool asTemplate) {
    if (parent && !parent->CanHold(original.GetTransform())) {
        Log::Error("the copy of '" + original.Name() + "' goes to the root: under '" +
                   parent->GetGameObject().Name() + "' the hierarchy would be deeper than " +
                   std::to_string(Transform::MaxDepth) + " levels");
        parent = nullptr;
    }
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = NewObject(original.Name(), false);
    CloneTree(*this, original, copy, map, pairs);
    // Fields second, once every object of the copy exists to be referenced.
    for (auto& [from, to] : pairs) {
        for (const FieldInfo& field : from->Type().fields) field.copy(to, from, map);
    }
    Transform& t = copy.GetTransform();
    if (parent) {
        parent->_children.push_back(&t);
        t._parent = parent;
    } else if (original.GetTransform().Parent()) {
        // A copy of a child placed at the root keeps the world pose of the original.
        const Transform& from = original.GetTransform();
        t.SetLocalPosition(from.Position());
        t.SetLocalRotation(from.Rotation());
        t.SetLocalScale(from.LossyScale());
    }
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
    t.MarkDirty();
    if (!asTemplate && (!parent || !parent->GetGameObject().IsTemplate())) MakeLive(copy);
    return &copy;
}

namespace {

void CloneTree(World& world, const GameObject& original, GameObject& copy, CloneMap& map,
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
    for (const auto& c : original.Components()) {
        if (c.get() == &from) continue;
        Component* made = copy.AddComponent(c->Type());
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
        GameObject* childCopy = world.CreateTemplate(child->GetGameObject().Name());
        childCopy->GetTransform().SetParent(&to, false);
        CloneTree(world, child->GetGameObject(), *childCopy, map, pairs);
    }
}

}  // namespace

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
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
    if (c._destroyed || dynamic_cast<Transform*>(&c)) return;
    c._destroyed = true;
    Ref<Component> alive(&c);
    if (c._enableCalled) DisableComponent(c);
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
    if (it != list.end()) list.erase(it);
}

void World::DestroyObjectNow(GameObject& object) {
    if (object._destroying) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroying = true;
        tree.push_back(o);
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    // Disabled calls for the whole tree, then destroyed calls, then the memory.
    object.RefreshActive();
    for (GameObject* o : tree) {
        std::vector<Ref<Component>> components;
        for (auto& c : o->_components) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->_destroyed) continue;
            c->_destroyed = true;
            if (c->_awoken && o->_live && dynamic_cast<Transform*>(c) == nullptr) {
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
    Transform& t = object.GetTransform();
    if (t._parent) {
        std::erase(t._parent->_children, &t);
        t._parent = nullptr;
    } else {
        RemoveRoot(object);
    }
    ReleaseObject(object);
}

void World::ReleaseObject(GameObject& object) {
    for (Transform* child : std::vector<Transform*>(object.GetTransform().Children())) {
        child->_parent = nullptr;
        ReleaseObject(child->GetGameObject());
    }
    object.GetTransform()._children.clear();
    // Components go before the object so that their handles clear while the object still reads as alive.
    while (!object._components.empty()) object._components.pop_back();
    _objects.erase(object._slot);
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (!object._live) return;
    Transform& t = object.GetTransform();
    if (t.Parent()) t.SetParent(nullptr);
    RemoveRoot(object);
    SetSceneOfTree(object, _persistentScene);
    _persistentScene->_roots.push_back(&object);
}

std::vector<const Scene*> World::SearchOrder() const {
    std::vector<const Scene*> order(_loadedScenes.begin(), _loadedScenes.end());
    order.push_back(_persistentScene);
    return order;
}

void World::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (visit(o)) return true;
        for (Transform* child : o.GetTransform().Children()) {
            if (walk(child->GetGameObject())) return true;
        }
        return false;
    };
    for (const Scene* scene : SearchOrder()) {
        for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) {
            if (walk(*root)) return;
        }
    }
}

// ---- component lifecycle ---------------------------------------------------------------------------

void World::EnableComponent(Component& c) {
    c._enableCalled = true;
    Ref<Component> alive(&c);
    try {
        c.OnEnable();
    } catch (...) {
        CallbackErrors::Report(alive.Get(), "OnEnable");
    }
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

// ---- frame -----------------------------------------------------------------------------------------

void World::Step(float realDeltaSeconds) {
    Clock& c = _clock;
    float raw = std::clamp(realDeltaSeconds, 0.0f, Clock::MaxFrameTime);
    ++c.frameCount;
    c.realtime += realDeltaSeconds;
    c.realDeltaTime = realDeltaSeconds;
    c.unscaledDeltaTime = raw;
    c.unscaledTime += raw;
    c.deltaTime = raw * c.timeScale;
    c.time += c.deltaTime;

    ForEachSystem([&](System& s) { s.BeginFrame(); });
    ProcessAsyncScenes();
    RunStarts();

    _fixedAccumulator += c.deltaTime;
    // Guards against float drift leaving a step out: 0.02 s frames give exactly one step each.
    const double epsilon = 1e-6;
    while (c.fixedDeltaTime > 0 && _fixedAccumulator + epsilon >= c.fixedDeltaTime) {
        _fixedAccumulator -= c.fixedDeltaTime;
        c.inFixedStep = true;
        Measure(_fixedStepSeconds, [&] { RunUpdates(_fixedList, true); });
        ForEachSystem([&](System& s) { s.PhysicsStep(c.fixedDeltaTime); });
        c.inFixedStep = false;
    }
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    // Components disabled while no step ran (time scale 0) leave holes that must not pile up.
    Compact(_fixedList, true);

    Measure(_frameStepSeconds, [&] { RunUpdates(_updateList, false); });
    for (auto& d : _delayedDestroys) {
        if (d.target && c.Reached(d.due)) {
            _destroyQueue.push_back(d.target);
            d.target.Reset();
        }
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
    _scheduler.RunDue();

    ForEachSystem([&](System& s) { s.AfterUpdate(); });
    ForEachSystem([&](System& s) { s.Draw(); });
    ForEachSystem([&](System& s) { s.Present(); });

    ProcessDestroyQueue();
    ProcessSingleLoad();
    ForEachSystem([&](System& s) { s.EndFrame(); });
    if (_measuring) FinishMeasuring();
}

void World::FinishMeasuring() {
    _lastFrameTimes.clear();
    for (const auto& system : _systems) {
        std::string name = typeid(*system).name();
        if (char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, nullptr)) {
            name = readable;
            std::free(readable);
        }
        auto found = _systemSeconds.find(system.get());
        _lastFrameTimes.push_back({name, found == _systemSeconds.end() ? 0 : found->second * 1000});
    }
    _lastFrameTimes.push_back({"components' physics steps", _fixedStepSeconds * 1000});
    _lastFrameTimes.push_back({"components' frame steps", _frameStepSeconds * 1000});
    _systemSeconds.clear();
    _fixedStepSeconds = _frameStepSeconds = 0;
}

void World::ProcessDestroyQueue() {
    // Destroy calls made while destroying join the same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        Ref<Object> target = _destroyQueue[i];
        DestroyImmediate(target.Get());
    }
    _destroyQueue.clear();
}

void World::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    _systemsByType[type] = system.get();
    _systems.push_back(std::move(system));
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// ---- scenes ----------------------------------------------------------------------------------------

void World::SetBuildList(std::vector<SceneEntry> entries) {
    _buildList = std::move(entries);
}

int World::FindBuildIndex(std::string_view nameOrAlias) const {
    for (size_t i = 0; i < _buildList.size(); ++i) {
        const SceneEntry& e = _buildList[i];
        if (e.name == nameOrAlias ||
            std::find(e.aliases.begin(), e.aliases.end(), nameOrAlias) != e.aliases.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    _pendingSingleLoad = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    _pendingScenes.push_back({buildIndex, nullptr, op, _clock.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->_loaded || scene == _persistentScene) return nullptr;
    if (_loadedScenes.size() <= 1) {
        Log::Error("scene '" + scene->Name() + "' is the only loaded scene and cannot be unloaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pendingScenes.push_back({-1, scene, op, _clock.frameCount});
    return op;
}

void World::ProcessAsyncScenes() {
    auto pending = std::move(_pendingScenes);
    _pendingScenes.clear();
    for (PendingScene& p : pending) {
        if (p.requestedFrame >= _clock.frameCount) {
            _pendingScenes.push_back(p);
            continue;
        }
        if (p.unload) {
            // Two unloads asked in one frame may not empty the world: new objects need a scene.
            if (p.unload->_loaded && _loadedScenes.size() > 1) {
                UnloadNow(*p.unload);
            } else if (p.unload->_loaded) {
                Log::Error("scene '" + p.unload->Name() + "' is the only loaded scene and stays loaded");
            }
        } else {
            BuildScene(p.buildIndex);
        }
        p.op->isDone = true;
    }
}

void World::UnloadNow(Scene& scene) {
    for (GameObject* root : std::vector<GameObject*>(scene._roots)) DestroyObjectNow(*root);
    scene._loaded = false;
    std::erase(_loadedScenes, &scene);
    if (_activeScene == &scene) _activeScene = _loadedScenes.empty() ? nullptr : _loadedScenes.front();
}

Scene& World::BuildScene(int buildIndex) {
    const SceneEntry& entry = _buildList[static_cast<size_t>(buildIndex)];
    _allScenes.push_back(std::make_unique<Scene>());
    Scene& scene = *_allScenes.back();
    scene._name = entry.name;
    scene._buildIndex = buildIndex;
    _loadedScenes.push_back(&scene);
    if (!_activeScene) _activeScene = &scene;

    Scene* previousActive = _activeScene;
    // Objects that the scene's own code creates while it is built belong to it.
    _activeScene = &scene;
    if (!entry.file.empty()) {
        std::vector<GameObject*> roots;
        std::string error = SceneFile::Read(*this, entry.file, roots);
        if (!error.empty()) {
            Log::Error(error);
        } else {
            for (GameObject* root : roots) {
                root->_scene = &scene;
                scene._roots.push_back(root);
            }
            for (GameObject* root : roots) {
                std::vector<GameObject*> stack{root};
                while (!stack.empty()) {
                    GameObject* o = stack.back();
                    stack.pop_back();
                    o->_live = true;
                    o->_scene = &scene;
                    for (Transform* child : o->GetTransform().Children())
                        stack.push_back(&child->GetGameObject());
                }
            }
            for (GameObject* root : roots) root->RefreshActive();
        }
    }
    if (entry.build) entry.build(scene);
    _activeScene = previousActive;
    ForEachSystem([&](System& s) { s.SceneLoaded(scene); });
    return scene;
}

void World::ProcessSingleLoad() {
    if (_pendingSingleLoad < 0) return;
    int index = _pendingSingleLoad;
    _pendingSingleLoad = -1;
    for (Scene* scene : std::vector<Scene*>(_loadedScenes)) UnloadNow(*scene);
    _activeScene = nullptr;
    // A pause belongs to the scene that asked for it; the new scene's loading waits in scaled time.
    _clock.timeScale = 1;
    Scene& scene = BuildScene(index);
    _activeScene = &scene;
}

Scene& World::LoadSceneNow(int buildIndex) {
    _pendingSingleLoad = buildIndex;
    ProcessSingleLoad();
    return *_activeScene;
}

// ---- facades ---------------------------------------------------------------------------------------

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
