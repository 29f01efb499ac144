/*
 * Turns changes in a level's triggers, hold points and pickups into lines of text by comparing
 * each component's state with the one last seen. Observe first lets Discover add new components,
 * silently and with their present state, then has Look collect the differences, and Report words
 * them. Counters kept by the world let it skip the search, and the look at pickups, when nothing
 * relevant has changed. The collected changes point into the entry lists, so those lists must not
 * grow or shrink until the lines are written.
 */
#include "app/headless/LevelWatch.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/headless/SceneOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/PickUp.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/SniperLoseTrigger.h"
#include "game/level/TriggerCinematics.h"
#include "game/level/WinOrLoseTrigger.h"
#include "game/state/StoredEnums.h"

namespace horde {

namespace {

// The return after the switch covers a value outside the three named ones, which an enum read from
// data can hold.
std::string_view PickUpName(PickUpType type) {
    switch (type) {
        case PickUpType::Health:
            return "Health";
        case PickUpType::Coins:
            return "Coins";
        case PickUpType::Ammo:
            return "Ammo";
    }
    return "?";
}

// Ties a class number to its Kind. Read and Report cast by Kind alone, so a wrong pair here would
// make them cast to the wrong class.
struct WatchedClass {
    std::uint32_t typeId;
    LevelWatch::Kind kind;
};

/// The watched classes, by Kind. They are final, so a class number finds every one of them.
const std::array<WatchedClass, 7>& WatchedClasses() {
    using Kind = LevelWatch::Kind;
    // The index of a row is also the index into addedSeen, so a new row needs a place there, and
    // cases in Read and Report.
    static const std::array<WatchedClass, 7> classes{{
        {ComponentTypeId::Of<SimpleTrigger>(), Kind::Simple},
        {ComponentTypeId::Of<WinOrLoseTrigger>(), Kind::Goal},
        {ComponentTypeId::Of<SniperLoseTrigger>(), Kind::Escape},
        {ComponentTypeId::Of<TriggerCinematics>(), Kind::Cinematic},
        {ComponentTypeId::Of<HoldPositionTriger>(), Kind::Hold},
        {ComponentTypeId::Of<EdgeClimbTriggerActivate>(), Kind::Edge},
        {ComponentTypeId::Of<PickUp>(), Kind::Pickup},
    }};
    return classes;
}

// Finds the component by address in its own object's list, which is in the order of adding. The
// search is linear, but it only runs when two new components share an object.
std::size_t ComponentIndex(const Component& component) {
    const auto& all = component.gameObject().GetAllComponents();
    return static_cast<std::size_t>(
        std::find_if(all.begin(), all.end(), [&component](const auto& c) { return c.get() == &component; }) -
        all.begin());
}

/// Scene order of components: their objects' order, and on one object the order they were added in.
bool ComponentComesBefore(const Component& a, const Component& b) {
    if (&a.gameObject() == &b.gameObject()) {
        return ComponentIndex(a) < ComponentIndex(b);
    }
    return ComesBefore(a.gameObject(), b.gameObject());
}

}  // namespace

// Starts from the state last seen and overwrites only what the kind uses, so the other fields stay
// equal and cannot pass for a change.
inline LevelWatch::State LevelWatch::Read(const Watched& entry, const Component& live) {
    State now = entry.seen;
    switch (entry.kind) {
        case Kind::Simple:
            now.count = static_cast<const SimpleTrigger&>(live).TimesFired();
            break;
        case Kind::Goal:
            now.count = static_cast<const WinOrLoseTrigger&>(live).TimesEntered();
            break;
        case Kind::Escape:
            now.count = static_cast<const SniperLoseTrigger&>(live).TimesTrigger();
            break;
        case Kind::Cinematic:
            now.flag = static_cast<const TriggerCinematics&>(live).IsPlayed();
            now.shown = live.gameObject().IsActiveInHierarchy();
            break;
        case Kind::Hold: {
            const auto& hold = static_cast<const HoldPositionTriger&>(live);
            now.progress = hold.GetTime();
            // True only while the timer runs strictly between its ends: with a stayTime of 5, a
            // progress of 0 or 5 gives false and 2.5 gives true.
            now.flag = !hold.IsTimerStopped() && now.progress > 0.0f && now.progress < hold.stayTime;
            break;
        }
        case Kind::Edge: {
            const BoxCollider* volume =
                static_cast<const EdgeClimbTriggerActivate&>(live).triggerToActivate.Get();
            // An edge trigger without a volume reads as not enabled, which lets Report use the
            // volume without a check once the flag is true.
            now.flag = volume != nullptr && volume->IsEnabled();
            break;
        }
        case Kind::Pickup:
            now.shown = live.gameObject().IsActiveInHierarchy();
            break;
    }
    return now;
}

void LevelWatch::Observe(const Scene& scene, std::vector<std::string>& lines) {
    const World& world = scene.GetWorld();
    // Runs before the looks, so a component found now is compared with its state of this same call
    // and gives no line yet.
    if (MayHaveNews(world)) {
        Discover(scene);
    }
    changes.clear();
    const bool scriptGone = Look(script);
    // A pickup shows no more than whether its object is active: while no object was switched on or off
    // since the last look, none of them changed.
    bool pickupsGone = false;
    // Pickups destroyed while this count stands still stay listed, without harm to the result,
    // until the next look at the list drops them.
    if (world.ActivationCount() != activationsSeen) {
        activationsSeen = world.ActivationCount();
        pickupsGone = Look(pickups);
    }
    // Lines come in the order the entries were found, whichever list holds them.
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.entry->order < b.entry->order; });
    for (const Change& change : changes) {
        // Report compares the new state with entry.seen, so the update has to come after it; the
        // other way round no difference would be left.
        Report(*change.entry, change.now, *change.live, lines);
        change.entry->seen = change.now;
    }
    // Entries of destroyed components say nothing more: they go, so that a look costs what the level's
    // live script holds.
    if (scriptGone) {
        DropGone(script);
    }
    if (pickupsGone) {
        DropGone(pickups);
    }
}

// Only collects: entries of destroyed components are skipped and reported through the result. They
// cannot be erased here, because erasing would move the entries that `changes` already points to.
bool LevelWatch::Look(std::vector<Watched>& entries) {
    bool anyGone = false;
    for (Watched& entry : entries) {
        const Component* component = entry.component.Get();
        if (component == nullptr) {
            anyGone = true;
            continue;
        }
        if (const State now = Read(entry, *component); now != entry.seen) {
            changes.push_back({&entry, component, now});
        }
    }
    return anyGone;
}

void LevelWatch::DropGone(std::vector<Watched>& entries) {
    std::erase_if(entries, [](const Watched& entry) { return entry.component.Get() == nullptr; });
}

// Goes from the cheapest test to the dearest. The first look and any change of parents call for a
// search, since a move can bring a component into the scene; an unchanged class list count rules
// one out; otherwise the counts of the watched classes decide.
bool LevelWatch::MayHaveNews(const World& world) {
    if (!searched || world.ReparentCount() != reparentsSeen) {
        return true;
    }
    if (world.ClassListCount() == classListsSeen) {
        return false;
    }
    const auto& classes = WatchedClasses();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (world.ComponentsAddedOfType(classes[i].typeId) != addedSeen[i]) {
            return true;
        }
    }
    // What came or went was of other classes.
    classListsSeen = world.ClassListCount();
    return false;
}

// Gathers unwatched components of the scene in `found` and keeps those of other scenes in
// `outsiders`, so that a later move can be noticed without walking every class again.
void LevelWatch::Discover(const Scene& scene) {
    const World& world = scene.GetWorld();
    found.clear();
    // What was outside the scene may have been moved into it.
    std::erase_if(outsiders, [this, &scene](const Found& outsider) {
        // The predicate does more than filter: a destroyed outsider is dropped, one still
        // elsewhere is kept, and one now in this scene leaves the list and goes to `found` unless
        // it is watched already.
        const Component* component = outsider.component.Get();
        if (component == nullptr) {
            return true;
        }
        if (&component->gameObject().GetScene() != &scene) {
            return false;
        }
        if (!IsWatched(*component)) {
            found.push_back(outsider);
        }
        return true;
    });
    // Classes of which one was made since: each one of them not watched yet is new, or an outsider.
    const auto& classes = WatchedClasses();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::uint64_t added = world.ComponentsAddedOfType(classes[i].typeId);
        // The first search takes every class, even one whose count equals the initial addedSeen.
        if (searched && added == addedSeen[i]) {
            continue;
        }
        addedSeen[i] = added;
        const Kind kind = classes[i].kind;
        // The class is listed afresh below, so its earlier outsiders and finds go first, or they
        // would be entered twice. If the count rose from 3 to 4 with three watched, IsWatched
        // passes over those and only the fourth is found.
        std::erase_if(outsiders, [kind](const Found& outsider) { return outsider.kind == kind; });
        std::erase_if(found, [kind](const Found& entry) { return entry.kind == kind; });
        for (Component* component : world.ComponentsOfType(classes[i].typeId)) {
            if (&component->gameObject().GetScene() != &scene) {
                outsiders.push_back({Ref<Component>(component), kind});
            } else if (!IsWatched(*component)) {
                found.push_back({Ref<Component>(component), kind});
            }
        }
    }
    // Stored after the search, as these are the values that MayHaveNews compares with next time.
    searched = true;
    reparentsSeen = world.ReparentCount();
    classListsSeen = world.ClassListCount();
    // Inactive objects too: what they start with is known before they are switched on. Several found at
    // once are taken in the order a walk of the scene meets them.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return ComponentComesBefore(*a.component.Get(), *b.component.Get());
    });
    // The running number fixes the order of lines for good: it keeps rising when entries are
    // dropped, so a later find sorts after all earlier ones. The empty State gives Read its
    // starting values for the fields this kind does not use.
    for (const Found& entry : found) {
        Watched fresh{entry.component, entry.kind, entry.component->gameObject().Path(), State{},
                      ++entriesFound};
        // The first look only takes in the state, so that what the scene starts with is not news.
        fresh.seen = Read(fresh, *entry.component.Get());
        (entry.kind == Kind::Pickup ? pickups : script).push_back(std::move(fresh));
    }
}

// Searches both lists by handle, so it does not need the entry's component to be alive. A watched
// component that moves to another scene stays watched, and this keeps it from being added again
// when it returns.
bool LevelWatch::IsWatched(const Component& component) const {
    const Handle handle = component.GetHandle();
    const auto same = [handle](const Watched& entry) { return entry.component.GetHandle() == handle; };
    return std::any_of(script.begin(), script.end(), same) ||
           std::any_of(pickups.begin(), pickups.end(), same);
}

// Called only for entries whose state differs, yet it may add no line: the progress of a hold
// point changes from look to look, and only certain steps are worth telling.
void LevelWatch::Report(const Watched& entry, const State& now, const Component& live,
                        std::vector<std::string>& lines) {
    const State& seen = entry.seen;
    const std::string& name = entry.name;
    switch (entry.kind) {
        case Kind::Simple:
            // Compares counts and not their difference, so two firings between looks give one
            // line.
            if (now.count != seen.count) {
                lines.push_back(fmt::format("trigger {} fired", name));
            }
            break;
        case Kind::Goal:
            if (now.count != seen.count) {
                const WinType winType = static_cast<const WinOrLoseTrigger&>(live).winType;
                // Other win types get the plain "entered" line, without a verdict on the level.
                const bool ends = winType == WinType::GameWin || winType == WinType::GameLose;
                lines.push_back(fmt::format(
                    "trigger {} entered{}", name,
                    ends ? (winType == WinType::GameWin ? ": the level is won" : ": the level is lost")
                         : ""));
            }
            break;
        case Kind::Escape:
            if (now.count != seen.count) {
                lines.push_back(fmt::format("target escaped through {} ({} of {} allowed)", name, now.count,
                                            static_cast<const SniperLoseTrigger&>(live).objectsAllowed));
            }
            break;
        case Kind::Cinematic:
            if (now.flag != seen.flag) {
                lines.push_back(fmt::format("cinematic trigger {}: {:g} s cinematic", name,
                                            static_cast<const TriggerCinematics&>(live).cinematicTime));
            }
            // Done means that the object went inactive with the cinematic played. Both lines can
            // come from one look, if it was played and switched off since the last.
            if (!now.shown && seen.shown && now.flag) {
                lines.push_back(fmt::format("cinematic trigger {}: done", name));
            }
            break;
        case Kind::Hold: {
            const float stayTime = static_cast<const HoldPositionTriger&>(live).stayTime;
            const float time = now.progress;
            // Reaching the end comes first because the flag falls at that moment too. With a
            // stayTime of 5, going from 0 to 0.5 says holding, stopping at 2.3 says left, and
            // going from 4.9 to 5.1 says held.
            if (time >= stayTime && seen.progress < stayTime) {
                lines.push_back(fmt::format("hold point {}: held for {:g} s", name, stayTime));
            } else if (now.flag && !seen.flag) {
                lines.push_back(
                    fmt::format("hold point {}: holding from {:.1f} of {:g} s", name, time, stayTime));
            } else if (!now.flag && seen.flag && time < stayTime) {
                lines.push_back(fmt::format("hold point {}: left at {:.1f} of {:g} s", name, time, stayTime));
            }
            break;
        }
        case Kind::Edge:
            // The flag was read in this same Observe and is true only with a volume present, so
            // the pointer below is not null.
            if (now.flag && !seen.flag) {
                const BoxCollider* volume =
                    static_cast<const EdgeClimbTriggerActivate&>(live).triggerToActivate.Get();
                lines.push_back(
                    fmt::format("edge trigger {}: {} enabled", name, volume->gameObject().GetName()));
            }
            break;
        case Kind::Pickup:
            // Collected is read from the object going inactive, be it by itself or through a
            // parent. A pickup that is switched on again gives no line, but can be reported once
            // more when it goes.
            if (!now.shown && seen.shown) {
                lines.push_back(fmt::format("pickup {} collected ({})", name,
                                            PickUpName(static_cast<const PickUp&>(live).pickUp)));
            }
            break;
    }
}

}  // namespace horde
