/*
 * Runs the frame and the life of objects: Step advances time, then takes loads, starts, fixed
 * steps, updates, systems, late updates and destroys in a fixed order. Activating an object
 * creates and enables its components; an enabled one waits for its start before it enters the
 * dispatch lists that the frame walks. Destroys and LoadScene requests are queued and carried out
 * at set points of Step. Copies are made dormant in a scene that is not loaded, have their
 * references redirected, and are activated, if at all, last, so hooks find them complete.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/ComponentFault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/RefRemap.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

namespace {
// The values index dispatchLists, the two tables below and Component::dispatchIndex alike, so all
// of them must keep the same order.
enum DispatchKind { UpdateList = 0, LateUpdateList = 1, FixedUpdateList = 2 };
constexpr std::uint8_t dispatchHooks[3] = {HookUpdate, HookLateUpdate, HookFixedUpdate};
constexpr std::string_view dispatchHookNames[3] = {"OnUpdate", "OnLateUpdate", "OnFixedUpdate"};
// More steps than this in one frame are dropped, so one long frame cannot stall the next ones.
constexpr int maximumFixedStepsPerFrame = 50;
// The name getters return references, so "no scene" needs a string that outlives the call.
const std::string noSceneName;
}  // namespace

World* World::current = nullptr;

// Worlds nest: the new one becomes current and remembers the one before it. The persistent scene
// counts as loaded from the start, so objects made in it are activated at once, while the template
// store stays unloaded and its objects dormant.
World::World()
    : persistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad", Scene::Kind::Persistent)),
      templateStore(std::make_unique<Scene>(*this, "Templates", Scene::Kind::TemplateStore)) {
    persistentScene->loaded = true;
    previous = current;
    current = this;
    for (DispatchList& list : dispatchLists) {
        list.entries.reserve(1024);
    }
}

// Scenes go before sequences and systems, so the OnDisable and OnDestroy hooks run by UnloadScene
// still find the systems in place.
World::~World() {
    DropPendingLoad();
    if (activeScene) {
        UnloadScene(std::move(activeScene));
    }
    UnloadScene(std::move(persistentScene));
    UnloadScene(std::move(templateStore));
    sequences.StopAll();
    systemsBySlot.clear();
    while (!systems.empty()) {
        systems.pop_back();  // last made, first gone: later systems may use earlier ones
    }
    // When a newer world is current, it stays so.
    if (current == this) {
        current = previous;
    }
}

// Slots count from 0 and are shared by every world, so a number handed out once is not handed out
// again.
std::size_t World::NextSystemSlot() {
    static std::atomic<std::size_t> last{0};  // systems may be first asked for from any world
    return last++;
}

World& World::Current() {
    if (current == nullptr) {
        throw std::logic_error("no World exists: create one before using objects, input or time");
    }
    return *current;
}

Time& Time::Current() {
    return World::Current().time;
}

// ---- Frame -------------------------------------------------------------------------------------

void World::Step(float unscaledDeltaTime) {
    // A negative frame time counts as zero, so the clocks do not run backwards.
    const float realDelta = std::max(0.0f, unscaledDeltaTime);
    // While suspended, a frame does not count: no clock moves, and queued starts, loads and
    // destroys wait for the next frame that runs.
    if (IsSuspended()) {
        // By index, so the walk stays valid if a call appends a system.
        for (std::size_t i = 0; i < systems.size(); ++i) {
            systems[i]->WhileSuspended(realDelta);
        }
        return;
    }
    ++time.frameCount;
    time.unscaledDeltaTime = realDelta;
    // With a real delta of 0.1 and a timeScale of 0.5, deltaTime is 0.05; unscaledTime gains 0.1
    // and time gains 0.05.
    time.deltaTime = realDelta * time.timeScale;
    time.unscaledTime += realDelta;
    time.time += time.deltaTime;

    // Loads come before starts, so the components of a scene activated here get OnStart and their
    // first OnUpdate in this same frame.
    RunPendingLoad();
    RunStarts();
    RunFixedSteps();
    Dispatch(dispatchLists[UpdateList], &Component::OnUpdate);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i]->Update();
    }
    sequences.ResumeDue();
    invokes.RunDue();
    Dispatch(dispatchLists[LateUpdateList], &Component::OnLateUpdate);
    // Destroys wait until the update hooks, systems, sequences and invokes have run, so objects
    // destroyed by them stay valid through those passes.
    RunDestroys();
    // A scene requested during this frame is built here and activated by RunPendingLoad at the
    // start of the next one that is not suspended.
    BuildPendingLoad();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i]->EndFrame();
    }
    input.EndFrame();
}

bool World::IsSuspended() const {
    for (const std::unique_ptr<WorldSystem>& system : systems) {
        if (system->SuspendsWorld()) {
            return true;
        }
    }
    return false;
}

// A scale of zero makes deltaTime zero, which stops fixed steps, but OnUpdate and OnLateUpdate
// still run each frame.
void World::SetTimeScale(float scale) {
    time.timeScale = std::max(0.0f, scale);
}

void World::RunStarts() {
    // The swap leaves pendingStarts empty for components enabled by the hooks below; those start
    // in the next frame. It also keeps the capacity of both vectors in use.
    startsNow.swap(pendingStarts);
    for (const Ref<Component>& ref : startsNow) {
        Component* component = ref.Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared before the checks, so a component skipped here can be queued again by
        // EnableComponent.
        component->startQueued = false;
        if (!component->live || component->started) {
            continue;  // disabled before it started: it is queued again when enabled
        }
        // Set before the hook: if OnStart disables and enables its component again,
        // EnableComponent sees it as started and does not queue a second start.
        component->started = true;
        if (component->Overrides(HookStart)) {
            ComponentFault::Guard(*component, "OnStart", [component] { component->OnStart(); });
        }
        // OnStart may have disabled the component. Joining only now keeps the per-frame hooks from
        // running before OnStart.
        if (component->live) {
            JoinLists(*component);
        }
    }
    startsNow.clear();
}

// Spends scaled time in steps of 0.02 and carries the rest over: a deltaTime of 0.05 on an empty
// accumulator gives two steps and leaves about 0.01 for the next frame.
void World::RunFixedSteps() {
    fixedAccumulator += time.deltaTime;
    const double step = Time::fixedDeltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the sum just under a whole step.
    while (fixedAccumulator + 1e-9 >= step) {
        // A deltaTime of 1.5 would need about 75 steps: 50 run, and the 51st pass throws away the
        // remaining half second.
        if (++steps > maximumFixedStepsPerFrame) {
            fixedAccumulator = 0.0;
            break;
        }
        fixedAccumulator -= step;
        Dispatch(dispatchLists[FixedUpdateList], &Component::OnFixedUpdate);
        for (std::size_t i = 0; i < systems.size(); ++i) {
            systems[i]->FixedStep(Time::fixedDeltaTime);
        }
        // Added after the hooks, so during a step fixedTime still reads the time at which that
        // step began.
        time.fixedTime += step;
    }
}

// The list must be an element of dispatchLists, because its position there gives the hook's
// number. Entries appended during the walk are reached by it too, since the size is read anew each
// time.
void World::Dispatch(DispatchList& list, void (Component::*hook)()) {
    const int which = static_cast<int>(&list - dispatchLists.data());
    // By index: hooks may enable components, which appends to the list. The boundary sits around the
    // whole walk, not each call, so the walk costs nothing more until a hook throws; it then goes on
    // with the next component.
    std::size_t i = 0;
    // Declared outside the try block so that the handler knows which component threw.
    Component* component = nullptr;
    while (i < list.entries.size()) {
        try {
            for (; i < list.entries.size(); ++i) {
                if ((component = list.entries[i]) != nullptr) {
                    (component->*hook)();
                }
            }
        } catch (...) {
            ComponentFault::Report(*component, dispatchHookNames[which], {}, std::current_exception());
            // Steps past the component that threw; without this the walk would call it again
            // without end.
            ++i;
        }
    }
    // Holes are closed only after the walk, since moving entries during it would make the index
    // skip some.
    if (list.hasHoles) {
        Compact(list, which);
    }
}

// Closes the gaps in place and keeps the order. With slots 0 and 2 filled and 1 empty, the entry
// of slot 2 moves to slot 1 and its dispatchIndex becomes 1.
void World::Compact(DispatchList& list, int which) {
    std::size_t kept = 0;
    for (Component* component : list.entries) {
        if (component != nullptr) {
            component->dispatchIndex[which] = static_cast<int>(kept);
            list.entries[kept++] = component;
        }
    }
    list.entries.resize(kept);
    list.hasHoles = false;
}

// A negative dispatchIndex means "not in this list", so joining twice adds no second entry.
// Components that override none of the three hooks enter no list.
void World::JoinLists(Component& component) {
    for (int which = 0; which < 3; ++which) {
        if ((component.hookMask & dispatchHooks[which]) && component.dispatchIndex[which] < 0) {
            DispatchList& list = dispatchLists[static_cast<std::size_t>(which)];
            component.dispatchIndex[which] = static_cast<int>(list.entries.size());
            list.entries.push_back(&component);
        }
    }
}

// Leaves an empty slot instead of erasing: a walk may be under way, and the indices stored in
// later components must stay right.
void World::LeaveLists(Component& component) {
    for (int which = 0; which < 3; ++which) {
        int& index = component.dispatchIndex[which];
        if (index >= 0) {
            DispatchList& list = dispatchLists[static_cast<std::size_t>(which)];
            list.entries[static_cast<std::size_t>(index)] = nullptr;
            list.hasHoles = true;
            index = -1;
        }
    }
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void World::OnActivated(GameObject& object) {
    // Set before the components are visited, because EnableComponent refuses to make one live on
    // an inactive object. Parents are thus enabled before their children.
    object.activeInHierarchy = true;
    ++activationCount;
    // By index, re-checking activity: a hook may add components or deactivate this object.
    for (std::size_t i = 0; i < object.components.size() && object.activeInHierarchy; ++i) {
        EnableComponent(*object.components[i]);
    }
    for (std::size_t i = 0; i < object.children.size() && object.activeInHierarchy; ++i) {
        GameObject& child = *object.children[i];
        // A hook above may already have activated the child, and one waiting to be destroyed is
        // not woken again.
        if (child.activeSelf && !child.activeInHierarchy && !child.destroyPending) {
            OnActivated(child);
        }
    }
}

// Undoes OnActivated in the opposite order: children before their parent, and the last component
// first.
void World::OnDeactivated(GameObject& object) {
    for (std::size_t i = object.children.size(); i-- > 0;) {
        GameObject& child = *object.children[i];
        if (child.activeInHierarchy) {
            OnDeactivated(child);
        }
    }
    // Cleared before the OnDisable hooks, so a component enabled by one of them does not go live
    // on this object.
    object.activeInHierarchy = false;
    ++activationCount;
    for (std::size_t i = object.components.size(); i-- > 0;) {
        Component& component = *object.components[i];
        DisableComponent(component);
        // Done for components that are not live as well, so no sequence or invoke goes on from
        // before the deactivation.
        component.StopAllSequences();
        invokes.CancelAll(component);
    }
}

// OnCreate runs once, the first time the component gets here, even if it is disabled. Going live
// is a separate step that can happen many times.
void World::EnableComponent(Component& component) {
    GameObject& object = *component.owner;
    if (!component.created) {
        // Set before the hook, so enabling the component from within OnCreate does not run it
        // twice.
        component.created = true;
        if (component.Overrides(HookCreate)) {
            ComponentFault::Guard(component, "OnCreate", [&component] { component.OnCreate(); });
        }
    }
    // Checked after OnCreate, which may itself have disabled the component, deactivated the object
    // or made the component live.
    if (!component.enabled || component.live || component.destroyed || !object.activeInHierarchy) {
        return;
    }
    component.live = true;
    ++enableCount;
    ++livenessCount;
    // A started component returns to the lists at once. Any other waits for RunStarts, and
    // startQueued keeps it to one entry when it is disabled and enabled again before that.
    if (component.started) {
        JoinLists(component);
    } else if (!component.startQueued) {
        component.startQueued = true;
        pendingStarts.emplace_back(component);
    }
    if (component.Overrides(HookEnable)) {
        ComponentFault::Guard(component, "OnEnable", [&component] { component.OnEnable(); });
    }
}

void World::DisableComponent(Component& component) {
    if (!component.live) {
        return;
    }
    // Cleared before the hook, so a second disable from within OnDisable returns at once.
    component.live = false;
    ++livenessCount;
    // Leaving here also stops a dispatch walk already under way from reaching the component.
    LeaveLists(component);
    if (component.Overrides(HookDisable)) {
        ComponentFault::Guard(component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

// ---- Components by class -----------------------------------------------------------------------

std::span<Component* const> World::ComponentsOfType(std::uint32_t typeId) const {
    // An id past the end of the table means that no component of that class has been listed yet.
    // The returned span views the list itself, so adding or removing components can invalidate or
    // reorder it.
    if (typeId >= typeLists.size()) {
        return {};
    }
    return typeLists[typeId].members;
}

// Counts additions and does not go down on removal, so a changed value tells of new members even
// when the size is the same.
std::uint64_t World::ComponentsAddedOfType(std::uint32_t typeId) const {
    return typeId < typeLists.size() ? typeLists[typeId].added : 0;
}

void World::OnComponentAttached(Component& component) {
    const std::uint32_t typeId = component.typeId;
    if (typeId == 0) {
        return;  // not made by Component::Make: its class has no number
    }
    if (component.owner->scene->GetKind() == Scene::Kind::Blueprint) {
        return;  // never loaded: only its copies count
    }
    if (typeId >= typeLists.size()) {
        // An id of 3 makes 256 entries, an id of 300 makes 301.
        typeLists.resize(std::max<std::size_t>(typeId + 1, 256));  // room for every class at once
    }
    TypeList& list = typeLists[typeId];
    component.typeListIndex = static_cast<std::uint32_t>(list.members.size());
    list.members.push_back(&component);
    ++list.added;
    ++classListCount;
}

// The component must be in its class list, as its stored index is used unchecked. Removing index 1
// of four puts the member at index 3 into slot 1, so the order of the list is not kept.
void World::OnComponentGone(Component& component) {
    std::vector<Component*>& members = typeLists[component.typeId].members;
    // Swap with the last: a scene's unload costs the same per component however many share its class.
    Component* last = members.back();
    members[component.typeListIndex] = last;
    last->typeListIndex = component.typeListIndex;
    members.pop_back();
    // Written last: when the component is itself the last member, the lines above have just set
    // its index again.
    component.typeListIndex = Component::notInTypeList;
    ++classListCount;
}

// ---- Destroying --------------------------------------------------------------------------------

void World::Destroy(GameObject& object) {
    // Asking twice queues the object once. The queue holds Refs, so an object freed by other means
    // before RunDestroys is skipped there.
    if (object.destroyPending) {
        return;
    }
    object.destroyPending = true;
    pendingObjectDestroys.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (&component == &component.owner->transform()) {
        Log::Error("{}: a Transform cannot be destroyed; destroy the object instead",
                   component.owner->Path());
        return;
    }
    if (component.destroyed) {
        return;
    }
    // Takes effect at once: EnableComponent refuses a component marked this way, though a live one
    // stays live until RunDestroys.
    component.destroyed = true;
    pendingComponentDestroys.emplace_back(component);
}

void World::RunDestroys() {
    // Destroy hooks may destroy more: keep going until nothing is pending.
    while (!pendingObjectDestroys.empty() || !pendingComponentDestroys.empty()) {
        // Taken out before the walk, because hooks may append to the pending list and would
        // otherwise disturb the iteration.
        auto components = std::move(pendingComponentDestroys);
        pendingComponentDestroys.clear();
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto objects = std::move(pendingObjectDestroys);
        pendingObjectDestroys.clear();
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

// OnDisable comes before OnDestroy, and a component that was not created gets no OnDestroy.
void World::DestroyComponentNow(Component& component) {
    DisableComponent(component);
    component.StopAllSequences();
    invokes.CancelAll(component);
    if (component.created && component.Overrides(HookDestroy)) {
        ComponentFault::Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    auto& list = component.owner->components;
    // Searched for after the hook, as the hook may have changed the list and with it the
    // component's position.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

// Hooks run for the whole tree before any of it is freed, so they can still reach the object's
// parent, children and other components.
void World::DestroyNow(GameObject& object) {
    if (object.activeInHierarchy) {
        OnDeactivated(object);
    }
    CallOnDestroy(object);
    if (GameObject* parent = object.parent) {
        auto& siblings = parent->children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            siblings.erase(it);
        }
    } else {
        object.scene->Detach(object);  // the returned owner frees the tree here
    }
}

// Children come before their parent, as in OnDeactivated.
void World::CallOnDestroy(GameObject& object) {
    for (std::size_t i = object.children.size(); i-- > 0;) {
        CallOnDestroy(*object.children[i]);
    }
    for (std::size_t i = object.components.size(); i-- > 0;) {
        Component& component = *object.components[i];
        // An object that was already inactive did not pass through OnDeactivated just now, so this
        // is done here too.
        component.StopAllSequences();
        invokes.CancelAll(component);
        // The flag keeps OnDestroy to one call; components whose objects were not activated have
        // nothing to undo.
        if (component.created && !component.destroyed) {
            component.destroyed = true;
            if (component.Overrides(HookDestroy)) {
                ComponentFault::Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
            }
        }
    }
}

// ---- Scenes ------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // The builder is wrapped in a reader that just returns it, so both kinds of scene load along
    // the same path.
    RegisterSceneReader(std::move(name), [builder = std::move(builder)] { return builder; });
}

// A name registered again replaces its earlier reader. LoadScene runs the reader on another thread
// while frames go on, so it should leave world objects alone; the builder it returns runs on the
// thread that steps the world.
void World::RegisterSceneReader(std::string name, SceneReader reader) {
    sceneReaders[std::move(name)] = std::move(reader);
}

bool World::HasScene(std::string_view name) const {
    return sceneReaders.contains(name);
}

bool World::LoadScene(std::string_view name) {
    const auto source = sceneReaders.find(name);
    if (source == sceneReaders.end()) {
        Log::Error("cannot load scene \"{}\": no scene has that name; the current scene stays", name);
        return false;
    }
    // The latest request wins. An unknown name has returned above and leaves an earlier pending
    // load as it was.
    DropPendingLoad();
    pendingLoad.emplace();
    pendingLoad->name = std::string(name);
    pendingLoad->reading = std::async(std::launch::async, source->second);
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    const auto source = sceneReaders.find(name);
    if (source == sceneReaders.end()) {
        Log::Error("cannot load scene \"{}\": no scene has that name; the current scene stays", name);
        return false;
    }
    // Unlike LoadScene, this reads, builds and activates before it returns. An earlier request is
    // dropped even if the build then fails.
    DropPendingLoad();
    std::unique_ptr<Scene> scene = Build(std::string(name), source->second());
    if (!scene) {
        return false;
    }
    Activate(std::move(scene));
    return true;
}

const std::string& World::ActiveSceneName() const {
    return activeScene ? activeScene->GetName() : noSceneName;
}

const std::string& World::LoadingSceneName() const {
    return pendingLoad ? pendingLoad->name : noSceneName;
}

float World::SceneLoadProgress() const {
    if (!pendingLoad) {
        return 1.0f;
    }
    // Progress has three values: 0 until the scene is built, 0.9 while it waits for activation,
    // and 1 when no load is pending.
    return pendingLoad->built ? 0.9f : 0.0f;
}

void World::RunPendingLoad() {
    // A load requested between frames has not been built at the end of one yet.
    BuildPendingLoad();
    if (pendingLoad && pendingLoad->built) {
        std::unique_ptr<Scene> scene = std::move(pendingLoad->built);
        // Reset before activation, so a LoadScene call from one of the new scene's hooks makes a
        // request of its own that is not wiped here.
        pendingLoad.reset();
        Activate(std::move(scene));
    }
}

void World::BuildPendingLoad() {
    // A future gives its result once; leaving early when the scene is built prevents a second
    // get().
    if (!pendingLoad || pendingLoad->built) {
        return;
    }
    // Waiting here, when the read is not done yet, keeps every load to the same frames.
    SceneBuilder builder;
    try {
        // get() waits for the reader and rethrows what it threw. After an exception the builder
        // stays empty and the request is dropped below.
        builder = pendingLoad->reading.get();
    } catch (const std::exception& error) {
        Log::Error("scene \"{}\" could not be read: {}; the current scene stays", pendingLoad->name,
                   error.what());
    }
    std::unique_ptr<Scene> scene = builder ? Build(pendingLoad->name, builder) : nullptr;
    if (!scene) {
        pendingLoad.reset();
        return;
    }
    pendingLoad->built = std::move(scene);
}

void World::DropPendingLoad() {
    if (!pendingLoad) {
        return;
    }
    // Once get() has taken the result the future is no longer valid, and waiting on it would be an
    // error.
    if (pendingLoad->reading.valid()) {
        pendingLoad->reading.wait();
    }
    if (pendingLoad->built) {
        UnloadScene(std::move(pendingLoad->built));
    }
    pendingLoad.reset();
}

// The scene is built unloaded, so CreateObject activates nothing in it. A builder that returns
// false has its partly filled scene unloaded, and the caller gets null.
std::unique_ptr<Scene> World::Build(const std::string& name, const SceneBuilder& builder) {
    auto scene = std::make_unique<Scene>(*this, name, Scene::Kind::Regular);
    if (!builder(*scene)) {
        Log::Error("scene \"{}\" failed to build; the current scene stays", name);
        UnloadScene(std::move(scene));
        return nullptr;
    }
    return scene;
}

void World::Activate(std::unique_ptr<Scene> scene) {
    if (activeScene) {
        // The move empties activeScene first, so objects that hooks create through
        // World::CreateObject without a parent during the unload go to the persistent scene.
        UnloadScene(std::move(activeScene));
    }
    activeScene = std::move(scene);
    // Set before the roots are activated, so objects created by their hooks in this scene become
    // active at once.
    activeScene->loaded = true;
    // Walk a copy: a root may leave the scene while it is activated (DontDestroyOnLoad in OnCreate).
    std::vector<Ref<GameObject>> roots;
    roots.reserve(activeScene->roots.size());
    for (const auto& root : activeScene->roots) {
        roots.emplace_back(root.get());
    }
    for (const Ref<GameObject>& ref : roots) {
        GameObject* root = ref.Get();
        // An earlier root's hooks may have destroyed, switched off or already activated this one.
        if (root != nullptr && root->activeSelf && !root->activeInHierarchy) {
            OnActivated(*root);
        }
    }
}

// Works in three passes over the scene: disable all that is active, call OnDestroy on everything
// created, then free. Hooks can therefore still reach other objects of the scene.
void World::UnloadScene(std::unique_ptr<Scene> scene) {
    for (std::size_t i = scene->roots.size(); i-- > 0;) {
        if (scene->roots[i]->activeInHierarchy) {
            OnDeactivated(*scene->roots[i]);
        }
    }
    scene->loaded = false;
    for (std::size_t i = scene->roots.size(); i-- > 0;) {
        CallOnDestroy(*scene->roots[i]);
    }
    scene->roots.clear();
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.parent != nullptr) {
        Log::Error("{}: only a root object can survive scene loads", object.Path());
        return;
    }
    if (object.scene == persistentScene.get()) {
        return;
    }
    if (object.scene->GetKind() != Scene::Kind::Regular) {
        Log::Error("{}: a template cannot survive scene loads; instantiate it first", object.Path());
        return;
    }
    // The local owner keeps the tree alive between the two scenes. The object itself moves, so
    // Refs to it stay good, and no activation is run here.
    auto owned = object.scene->Detach(object);
    object.MoveToScene(*persistentScene);
    persistentScene->Attach(std::move(owned));
}

// ---- Objects -----------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    if (parent != nullptr) {
        return parent->scene->CreateObject(std::move(name), parent);
    }
    // With no active scene, before the first load for example, the object lands in the persistent
    // scene.
    Scene& scene = activeScene ? *activeScene : *persistentScene;
    return scene.CreateObject(std::move(name));
}

// The store is not loaded, so the template gets no hooks as it is put together.
GameObject& World::CreateTemplate(std::string name) {
    return templateStore->CreateObject(std::move(name));
}

bool World::AdoptTemplate(GameObject& stagedRoot) {
    Scene& staging = *stagedRoot.scene;
    // A loaded scene is refused because its objects may be active, while templates must be
    // dormant.
    if (stagedRoot.parent != nullptr || staging.IsLoaded() || &staging == templateStore.get()) {
        Log::Error("{}: only a root of a scene that is not loaded can become a template", stagedRoot.Path());
        return false;
    }
    auto owned = staging.Detach(stagedRoot);
    stagedRoot.MoveToScene(*templateStore);
    templateStore->Attach(std::move(owned));
    return true;
}

// Copies depth first and records each pair of old and new handles. `into` must not be loaded, or
// CreateObject would activate objects before they are filled in. On failure it returns null and
// leaves the partial copy for the caller to remove.
GameObject* World::CopyTree(const GameObject& original, Scene& into, GameObject* copyParent, RefRemap& remap,
                            std::vector<Component*>& copies) {
    GameObject& copy = into.CreateObject(original.name, copyParent);
    copy.tag = original.tag;
    copy.sourceTemplate = original.sourceTemplate;
    copy.layer = original.layer;
    // Written directly to the field; the copy's hierarchy state is settled when it is activated
    // later.
    copy.activeSelf = original.activeSelf;
    copy.children.reserve(original.children.size());
    const Transform& source = original.transform();
    copy.transform().SetLocalPosition(source.GetLocalPosition());
    copy.transform().SetLocalRotation(source.GetLocalRotation());
    copy.transform().SetLocalScale(source.GetLocalScale());
    remap.Add(original.GetHandle(), copy.GetHandle());
    remap.Add(source.GetHandle(), copy.transform().GetHandle());
    for (const auto& component : original.components) {
        // The new object already has a Transform, whose values were copied above.
        if (component.get() == &source) {
            continue;
        }
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) {
            Log::Error("cannot instantiate {}: its component {} cannot be copied", original.Path(),
                       component->TypeName());
            return nullptr;
        }
        // Set before AddComponent, so the component joins its object with the right state.
        clone->enabled = component->enabled;
        remap.Add(component->GetHandle(), clone->GetHandle());
        copies.push_back(clone.get());
        copy.AddComponent(std::move(clone));
    }
    for (const auto& child : original.children) {
        if (CopyTree(*child, into, &copy, remap, copies) == nullptr) {
            return nullptr;
        }
    }
    return &copy;
}

// Applies the same test as CopyTree, with the Transform exempt, but changes nothing. That lets
// CopyScene refuse before it has copied anything.
bool World::CanCopyTree(const GameObject& original) {
    for (const auto& component : original.components) {
        if (!component->CanClone() && component.get() != &original.transform()) {
            return false;
        }
    }
    return std::all_of(original.children.begin(), original.children.end(),
                       [](const auto& child) { return CanCopyTree(*child); });
}

bool World::CanCopyScene(const Scene& source) {
    // A blueprint holds nothing but copies, and a copy can always be copied again.
    return source.GetKind() == Scene::Kind::Blueprint ||
           std::all_of(source.roots.begin(), source.roots.end(),
                       [](const auto& root) { return CanCopyTree(*root); });
}

// Runs after the whole tree is copied, since a component may refer to an object that is copied
// later than itself. Components without type information are passed over.
void World::RemapCopies(const std::vector<Component*>& copies, const RefRemap& remap) {
    for (Component* component : copies) {
        if (const TypeInfo* info = component->GetTypeInfo()) {
            for (const FieldInfo* field : info->RefFields()) {
                field->RemapRefs(*component, remap);
            }
        }
    }
}

// The template store serves as the workplace because it is not loaded: the copy stays dormant
// until its references are set. The caller then moves it out.
GameObject* World::CopyAndRemap(const GameObject& original) {
    RefRemap remap;
    std::vector<Component*> copies;
    GameObject* copy = CopyTree(original, *templateStore, nullptr, remap, copies);
    if (copy == nullptr) {
        // The partial copy is dormant in the template store: free it without any hooks.
        GameObject& partial = *templateStore->roots.back();
        templateStore->Detach(partial);
        return nullptr;
    }
    RemapCopies(copies, remap);
    return copy;
}

bool World::CopyScene(const Scene& source, Scene& target) {
    if (source.IsLoaded() || target.IsLoaded() || !CanCopyScene(source)) {
        return false;
    }
    // One remap serves all roots, so references from one root's tree into another's lead to the
    // copies too.
    RefRemap remap;
    std::vector<Component*> copies;
    target.roots.reserve(target.roots.size() + source.roots.size());
    for (const auto& root : source.roots) {
        CopyTree(*root, target, nullptr, remap, copies);  // every component can be copied
    }
    RemapCopies(copies, remap);
    return true;
}

GameObject* World::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    GameObject* copy = CopyAndRemap(original);
    if (copy == nullptr) {
        return nullptr;
    }
    // Set while the copy is a root, where local and world values are the same. Its scale stays
    // that of the original.
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
    if (parent != nullptr) {
        copy->SetParent(parent, true);
        return copy;
    }
    Scene& target = activeScene ? *activeScene : *persistentScene;
    auto owned = templateStore->Detach(*copy);
    copy->MoveToScene(target);
    target.Attach(std::move(owned));
    // Activation comes last, so OnCreate and OnEnable see the final position and scene.
    if (copy->activeSelf && target.IsLoaded()) {
        OnActivated(*copy);
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    const Transform& source = original.transform();
    if (parent == nullptr) {
        // Uses the world pose: an original at local (1, 0, 0) under an unturned, unscaled parent
        // at (10, 0, 0) gives a root copy at (11, 0, 0).
        return Instantiate(original, source.GetPosition(), source.GetRotation(), nullptr);
    }
    GameObject* copy = CopyAndRemap(original);
    if (copy != nullptr) {
        copy->SetParent(parent, false);
    }
    return copy;
}

GameObject* World::InstantiateUnloaded(const GameObject& original, Scene& staged, GameObject* parent) {
    // The parent must be in the same staged scene; otherwise the copy could end up in a loaded
    // one.
    if (staged.IsLoaded() || (parent != nullptr && &parent->GetScene() != &staged)) {
        Log::Error(
            "cannot copy {} into scene \"{}\": only a scene that is not loaded takes copies without hooks",
            original.Path(), staged.GetName());
        return nullptr;
    }
    GameObject* copy = CopyAndRemap(original);
    if (copy == nullptr) {
        return nullptr;
    }
    auto owned = templateStore->Detach(*copy);
    copy->MoveToScene(staged);
    // Attached as a root first, so the scene owns the copy before SetParent is called on it.
    staged.Attach(std::move(owned));
    if (parent != nullptr) {
        copy->SetParent(parent, false);
    }
    return copy;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    // One slash anywhere makes it a path: "/Root" matches roots only, while "Root" matches an
    // object at any depth.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    ForEachLoadedScene([&](Scene& scene) {
        if (isPath) {
            GameObject* candidate = scene.FindByPath(nameOrPath);
            // An inactive match counts as none, so the search goes on to the next scene.
            found = candidate && candidate->IsActiveInHierarchy() ? candidate : nullptr;
        } else {
            VisitTree(scene, [&](GameObject& object) {
                if (object.IsActiveInHierarchy() && object.GetName() == nameOrPath) {
                    found = &object;
                }
                return found == nullptr;
            });
        }
        return found == nullptr;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachLoadedScene([&](Scene& scene) {
        VisitTree(scene, [&](GameObject& object) {
            if (object.IsActiveInHierarchy() && object.CompareTag(tag)) {
                found = &object;
            }
            return found == nullptr;
        });
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachLoadedScene([&](Scene& scene) {
        VisitTree(scene, [&](GameObject& object) {
            if (object.IsActiveInHierarchy() && object.CompareTag(tag)) {
                found.push_back(&object);
            }
            return true;
        });
        return true;
    });
    return found;
}

// The active scene comes first, so of two equal matches Find and FindWithTag return the one there.
void World::ForEachLoadedScene(const std::function<bool(Scene&)>& visit) const {
    if (activeScene && !visit(*activeScene)) {
        return;
    }
    visit(*persistentScene);
}

// Visits a parent before its children, and a false from `visit` ends the whole walk. The children
// are iterated directly, so `visit` must not add or remove any.
bool World::VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (!visit(object)) {
        return false;
    }
    for (const auto& child : object.children) {
        if (!VisitTree(*child, visit)) {
            return false;
        }
    }
    return true;
}

bool World::VisitTree(Scene& scene, const std::function<bool(GameObject&)>& visit) {
    for (const auto& root : scene.roots) {
        if (!VisitTree(*root, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace horde
