#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/core/WorldConfig.h"

namespace Engine {

// Everything that runs: objects, scenes, clocks, routines and the engine's systems. One at a time;
// the static facades (Time, SceneManager, GameObject::Create, ...) reach the current one.
class CloneMap;

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // The backends chosen when the world was made; the systems read it when they are made.
    const WorldConfig& Config() const { return _config; }
    Clock& GetClock() { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    TemplateLibrary& Templates() { return _templates; }
    // Assets read from files while this world lives.
    AssetCache& Assets() { return _assets; }

    // One whole frame; `realDeltaSeconds` is the wall-clock time since the last frame.
    void Step(float realDeltaSeconds);

    // Objects.
    GameObject* CreateObject(std::string name, Scene* scene = nullptr);
    // A template: never live, the model for instances.
    GameObject* CreateTemplate(std::string name);
    // A deep copy of `original` with its components and fields; references inside it point into the copy.
    // The copy is live (created and enabled calls done) unless `asTemplate`.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            const Vector3* position = nullptr, const Quaternion* rotation = nullptr,
                            bool asTemplate = false);
    // Makes `copy`, a new and empty template, a copy of the template `original` as Instantiate would
    // (for an object that handles point at before its contents are known).
    void CopyInto(const GameObject& original, GameObject& copy);
    // Makes a template hierarchy live at the root of `scene` (or of the active scene).
    void MakeLive(GameObject& root, Scene* scene = nullptr);
    void Destroy(Object* target, float delaySeconds = 0);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject& object);
    // The first component of the type over the loaded scenes (and the surviving objects), depth-first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& object) {
            if (!includeInactive && !object.ActiveInHierarchy()) return false;
            for (const auto& c : object.Components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && (includeInactive || c->IsActiveAndEnabled())) {
                    found = t;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Visits the live objects depth-first, scene by scene, until `visit` returns true.
    void ForEachObject(const std::function<bool(GameObject&)>& visit) const;

    // Scenes.
    void SetBuildList(std::vector<SceneEntry> entries);
    const std::vector<SceneEntry>& BuildList() const { return _buildList; }
    int FindBuildIndex(std::string_view nameOrAlias) const;
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    const std::vector<Scene*>& LoadedScenes() const { return _loadedScenes; }
    Scene* ActiveScene() const { return _activeScene; }
    // Builds a scene now; used at start-up and by tests.
    Scene& LoadSceneNow(int buildIndex);
    Scene& PersistentScene() { return *_persistentScene; }

    // Systems, made on first use.
    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        AddSystem(SystemSlot<T>(), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < _systemsBySlot.size() ? static_cast<T*>(_systemsBySlot[slot]) : nullptr;
    }

    size_t ObjectCount() const { return _objects.size(); }

    // Whether an exception escaping a component's callback ends the program instead of being logged.
    void SetCallbackErrorsFatal(bool fatal) { _callbackErrorsFatal = fatal; }
    bool CallbackErrorsFatal() const { return _callbackErrorsFatal; }

    // Where the last frame's time went, system by system in their order, then the components' steps;
    // measured only while asked for (the inspector shows it).
    struct FrameTime {
        std::string name;
        double milliseconds;
    };
    void SetMeasuring(bool measuring) { _measuring = measuring; }
    const std::vector<FrameTime>& LastFrameTimes() const { return _lastFrameTimes; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& NewObject(std::string name, bool live);
    // A system made while hooks run waits to join the list until the next frame begins (or, between
    // frames, until the hooks end): the list never changes under a running loop, and a system's first
    // hook of a frame is that frame's BeginFrame.
    void AddSystem(size_t slot, std::unique_ptr<System> system);
    // A number per system type, the same in every world: components find their systems every frame,
    // and an index is cheaper than hashing the type's name.
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    static size_t NewSystemSlot();
    void JoinWaitingSystems();
    void SortSystems();
    // Runs `hook` on every system in order.
    template <class F>
    void ForEachSystem(F hook) {
        struct Running {
            int& depth;
            explicit Running(int& d) : depth(d) { ++depth; }
            ~Running() { --depth; }
        };
        {
            Running running(_hooksRunning);
            for (const auto& s : _systems) {
                if (!_measuring) {
                    hook(*s);
                    continue;
                }
                const auto start = std::chrono::steady_clock::now();
                hook(*s);
                _systemSeconds[s.get()] +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        if (_hooksRunning == 0 && !_frameRunning) JoinWaitingSystems();
    }
    // Runs `step` and adds its time to `seconds` while measuring.
    template <class F>
    void Measure(double& seconds, F step) {
        if (!_measuring) return step();
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void FinishMeasuring();
    std::vector<const Scene*> SearchOrder() const;

    // Component lifecycle plumbing, called by GameObject and Component.
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, bool fixed);
    void Compact(std::vector<Component*>& list, bool fixed);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(GameObject& object);
    // After a change of parent: a root joins its scene's roots (a detached object stays in the scene
    // it was in); a child takes its parent's scene.
    void PlaceInScene(GameObject& object);
    void RemoveRoot(GameObject& object);
    // `original`'s components, fields and children copied onto `copy`, a new object.
    void CopyTree(const GameObject& original, GameObject& copy);
    // Copies `original`'s tree below `copy`, its components' fields left for the caller.
    void CloneTree(const GameObject& original, GameObject& copy, CloneMap& map,
                   std::vector<std::pair<const Component*, Component*>>& pairs);
    static void SetSceneOfTree(GameObject& object, Scene* scene);

    void ProcessAsyncScenes();
    void ProcessDestroyQueue();
    void ProcessSingleLoad();
    Scene& BuildScene(int buildIndex);
    void UnloadNow(Scene& scene);

    WorldConfig _config;
    Clock _clock;
    Scheduler _scheduler;
    TemplateLibrary _templates;
    AssetCache _assets;
    std::list<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _allScenes;
    std::vector<Scene*> _loadedScenes;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    std::vector<SceneEntry> _buildList;

    std::vector<Component*> _updateList;
    std::vector<Component*> _fixedList;
    int _updateHoles = 0;
    int _fixedHoles = 0;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Object>> _destroyQueue;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    double _fixedAccumulator = 0;

    struct PendingScene {
        int buildIndex;
        Scene* unload;
        std::shared_ptr<AsyncOperation> op;
        uint64_t requestedFrame;
    };
    std::vector<PendingScene> _pendingScenes;
    int _pendingSingleLoad = -1;

    std::vector<std::unique_ptr<System>> _systems;
    // By SystemSlot; null where this world has no such system.
    std::vector<System*> _systemsBySlot;
    std::vector<std::unique_ptr<System>> _waitingSystems;
    int _hooksRunning = 0;
    bool _frameRunning = false;
    bool _callbackErrorsFatal = false;

    bool _measuring = false;
    // Looked up only; listed in the order of _systems.
    std::unordered_map<const System*, double> _systemSeconds;
    double _fixedStepSeconds = 0;
    double _frameStepSeconds = 0;
    std::vector<FrameTime> _lastFrameTimes;
};

// The editor's usual calls, on the current world.
void Destroy(Object* target, float delaySeconds = 0);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace Engine
