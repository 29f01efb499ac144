#pragma once

#include <array>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/InvokeQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/sequence/SequenceScheduler.h"

namespace horde {

class Component;
class GameObject;

/// Owns every scene, object and engine system, and runs the frame:
///   1. a scene load that is built replaces the current scene (persistent objects stay);
///   2. OnStart for components that have not started;
///   3. fixed steps of 0.02 s of scaled time: OnFixedUpdate, then each system's FixedStep (physics);
///   4. OnUpdate, then each system's Update;
///   5. timed sequences and delayed calls whose wait is over resume;
///   6. OnLateUpdate;
///   7. deferred destroys, then a requested scene load is built, then each system's EndFrame.
/// While a system suspends the world (a full-screen ad covers the screen) a step runs no frame: no
/// hook, sequence or delayed call runs, neither clock advances, and only the systems' WhileSuspended
/// runs. What was raised meanwhile reaches the game on the first frame after.
/// The most recently constructed live world is the current one; Refs and game code reach it.
class World {
public:
    /// Builds a scene's objects into the given (not yet loaded) scene; false when it failed, after
    /// logging why. A failed build is thrown away and the current scene stays.
    using SceneBuilder = std::function<bool(Scene&)>;
    /// Reads what a scene is made from (its file) and returns the builder of its objects. It runs on a
    /// worker thread while the current scene goes on, so it must touch no object and no world state.
    using SceneReader = std::function<SceneBuilder()>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    Time time;
    Input input;
    SequenceScheduler sequences{time};
    InvokeQueue invokes{time};

    // Frame.
    /// Advances one frame of `unscaledDeltaTime` real seconds (negative values count as 0), or, while
    /// the world is suspended, only the suspended systems.
    void Step(float unscaledDeltaTime);
    /// Whether a system suspends the world now, so the next Step runs no frame.
    bool IsSuspended() const;
    void SetTimeScale(float scale);
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    // Scenes.
    /// A scene built in code, on the main thread, when it loads.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// A scene whose reading runs off the main thread (a scene file).
    void RegisterSceneReader(std::string name, SceneReader reader);
    bool HasScene(std::string_view name) const;
    /// Loads `name` in place of the current scene, asynchronously: the scene is read on a worker thread
    /// while the rest of this frame runs, built (no hook runs) at the end of the frame, and replaces
    /// the current scene at the start of the next one. So a load always takes the same frames, and a
    /// run stays repeatable. A later request replaces one still in flight. An unknown name is refused
    /// with a log line; a load that fails to read or build is logged with its reasons and the current
    /// scene stays.
    bool LoadScene(std::string_view name);
    /// Builds and loads `name` now, for start-up and tests; a load in flight is dropped.
    bool LoadSceneNow(std::string_view name);
    /// The scene being loaded, or "" when no load is in flight.
    const std::string& LoadingSceneName() const;
    /// How far the load in flight has come, for a loading panel: 0 while it is read, 0.9 once built
    /// and waiting to replace the current scene; 1 when no load is in flight.
    float SceneLoadProgress() const;
    Scene* ActiveScene() const { return activeScene.get(); }
    /// The active scene's name, or "" before the first load.
    const std::string& ActiveSceneName() const;
    Scene& PersistentScene() { return *persistentScene; }
    Scene& TemplateStore() { return *templateStore; }
    /// Moves a root object into the persistent scene, which no load unloads.
    void DontDestroyOnLoad(GameObject& object);

    // Objects.
    /// A new object in the active scene (or under `parent`). Without an active scene it goes to the
    /// persistent one.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// A new, dormant template root in the template store.
    GameObject& CreateTemplate(std::string name);
    /// Moves a root of a scene that is not loaded (a template staged while its file was read) into the
    /// template store, without running hooks; refused with a log line for any other object.
    bool AdoptTemplate(GameObject& stagedRoot);
    /// A copy of `original` and its subtree at the given world pose, under `parent` or as a root of
    /// the active scene. References inside the copied tree point to the copy's objects and components.
    /// Returns nullptr, with a log line, when a component cannot be copied.
    GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);
    /// A copy that keeps the original's local pose under `parent` (or its world pose as a root).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// A copy with the original's local pose placed in `staged`, a scene that is not loaded (a file
    /// being read), under `parent` or as a root; no hook runs. nullptr, with a log line, when a
    /// component cannot be copied or `staged` is loaded.
    GameObject* InstantiateUnloaded(const GameObject& original, Scene& staged, GameObject* parent);
    /// Copies every root of `source` into `target`, in order, neither of them loaded (no hook runs):
    /// references between objects of `source` point to their copies in `target`, others stay. A scene
    /// read from a file is copied this way into a blueprint, and the blueprint into each later build.
    /// False, with nothing logged and `target` untouched, when a component of `source` cannot be copied.
    bool CopyScene(const Scene& source, Scene& target);
    /// Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    /// First object active in the hierarchy with this name, or at this path ("/A/B"), in the loaded scenes.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    /// The engine system of type T, made on first use.
    template <typename T>
    T& GetSystem();
    template <typename T>
    T* FindSystem() const;

    /// Goes up each time a component becomes active and enabled: a search for live components that found
    /// nothing need not be made again until it changes.
    std::uint64_t EnableCount() const { return enableCount; }
    /// Goes up each time an object changes parent: what was found by walking a subtree stays true until then.
    std::uint64_t ReparentCount() const { return reparentCount; }
    /// Goes up each time an object becomes active or inactive in the hierarchy: what was seen of objects'
    /// activity stays true until then.
    std::uint64_t ActivationCount() const { return activationCount; }
    /// Goes up each time a component becomes active and enabled or stops being so: which components are
    /// live stays as it was until then.
    std::uint64_t LivenessCount() const { return livenessCount; }
    /// Goes up each time a component joins or leaves the lists by class: while it stays the same, every
    /// ComponentsOfType and ComponentsAddedOfType answer stays the same.
    std::uint64_t ClassListCount() const { return classListCount; }
    /// Every component of the class numbered `typeId` (ComponentTypeId::Of) on an object of this world,
    /// whatever its state: inactive, disabled, a template's, in a scene being built. In no set order;
    /// valid until one of that class is added or destroyed. For tools that follow a few classes (a
    /// transcript, an autopilot) without walking every object.
    std::span<Component* const> ComponentsOfType(std::uint32_t typeId) const;
    /// How many components of the class were ever added: while it stays the same, none is new.
    std::uint64_t ComponentsAddedOfType(std::uint32_t typeId) const;

    // Lifecycle plumbing, used by GameObject and Component.
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void OnReparented() { ++reparentCount; }
    void OnComponentAttached(Component& component);
    void OnComponentGone(Component& component);

private:
    struct DispatchList {
        std::vector<Component*> entries;
        bool hasHoles = false;
    };

    struct PendingLoad {
        std::string name;
        std::future<SceneBuilder> reading;
        std::unique_ptr<Scene> built;
    };

    void RunPendingLoad();
    void BuildPendingLoad();
    void DropPendingLoad();
    /// The scene `name` read and built with `builder`, not loaded; nullptr when it failed (logged).
    std::unique_ptr<Scene> Build(const std::string& name, const SceneBuilder& builder);
    void Activate(std::unique_ptr<Scene> scene);
    void UnloadScene(std::unique_ptr<Scene> scene);
    void RunStarts();
    void RunFixedSteps();
    void Dispatch(DispatchList& list, void (Component::*hook)());
    void Compact(DispatchList& list, int which);
    void JoinLists(Component& component);
    void LeaveLists(Component& component);
    void RunDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CallOnDestroy(GameObject& object);
    GameObject* CopyTree(const GameObject& original, Scene& into, GameObject* copyParent,
                         class RefRemap& remap, std::vector<Component*>& copies);
    static bool CanCopyTree(const GameObject& original);
    static bool CanCopyScene(const Scene& source);
    static void RemapCopies(const std::vector<Component*>& copies, const RefRemap& remap);
    GameObject* CopyAndRemap(const GameObject& original);
    void ForEachLoadedScene(const std::function<bool(Scene&)>& visit) const;
    static bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit);
    static bool VisitTree(Scene& scene, const std::function<bool(GameObject&)>& visit);

    static World* current;
    World* previous = nullptr;

    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> templateStore;
    std::unique_ptr<Scene> activeScene;
    std::map<std::string, SceneReader, std::less<>> sceneReaders;
    std::optional<PendingLoad> pendingLoad;
    bool quitRequested = false;
    std::uint64_t enableCount = 0;
    std::uint64_t reparentCount = 0;
    std::uint64_t activationCount = 0;
    std::uint64_t livenessCount = 0;
    std::uint64_t classListCount = 0;

    struct TypeList {
        std::vector<Component*> members;
        std::uint64_t added = 0;
    };
    std::vector<TypeList> typeLists;  ///< by ComponentTypeId

    std::array<DispatchList, 3> dispatchLists;  // update, late update, fixed update
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Component>> startsNow;
    std::vector<Ref<GameObject>> pendingObjectDestroys;
    std::vector<Ref<Component>> pendingComponentDestroys;
    double fixedAccumulator = 0.0;

    /// A small number per system class, handed out on first use: finding a system is an index, not a
    /// hash of its type.
    template <typename T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    static std::size_t NextSystemSlot();

    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::vector<WorldSystem*> systemsBySlot;  ///< by SystemSlot; nullptr where none was made
};

template <typename T>
T& World::GetSystem() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    auto system = std::make_unique<T>();
    T& result = *system;
    const std::size_t slot = SystemSlot<T>();
    if (slot >= systemsBySlot.size()) {
        systemsBySlot.resize(slot + 1, nullptr);
    }
    systemsBySlot[slot] = system.get();
    systems.push_back(std::move(system));
    return result;
}

template <typename T>
T* World::FindSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemsBySlot.size() ? static_cast<T*>(systemsBySlot[slot]) : nullptr;
}

}  // namespace horde
