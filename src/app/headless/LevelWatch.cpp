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

struct WatchedClass {
    std::uint32_t typeId;
    LevelWatch::Kind kind;
};

/// The watched classes, by Kind. They are final, so a class number finds every one of them.
const std::array<WatchedClass, 7>& WatchedClasses() {
    using Kind = LevelWatch::Kind;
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

void LevelWatch::Observe(const Scene& scene, std::vector<std::string>& lines) {
    if (MayHaveNews(scene.GetWorld())) {
        Discover(scene);
    }
    // Entries of destroyed components say nothing more: they go, so that a look costs what the level's
    // live script holds.
    auto kept = watched.begin();
    for (auto it = watched.begin(); it != watched.end(); ++it) {
        const Component* component = it->component.Get();
        if (component == nullptr) {
            continue;
        }
        Compare(*it, *component, lines);
        if (kept != it) {
            *kept = std::move(*it);
        }
        ++kept;
    }
    watched.erase(kept, watched.end());
}

bool LevelWatch::MayHaveNews(const World& world) const {
    if (!searched || world.ReparentCount() != reparentsSeen) {
        return true;
    }
    const auto& classes = WatchedClasses();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (world.ComponentsAddedOfType(classes[i].typeId) != addedSeen[i]) {
            return true;
        }
    }
    return false;
}

void LevelWatch::Discover(const Scene& scene) {
    const World& world = scene.GetWorld();
    found.clear();
    // What was outside the scene may have been moved into it.
    std::erase_if(outsiders, [this, &scene](const Found& outsider) {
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
        if (searched && added == addedSeen[i]) {
            continue;
        }
        addedSeen[i] = added;
        const Kind kind = classes[i].kind;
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
    searched = true;
    reparentsSeen = world.ReparentCount();
    // Inactive objects too: what they start with is known before they are switched on. Several found at
    // once are taken in the order a walk of the scene meets them.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return ComponentComesBefore(*a.component.Get(), *b.component.Get());
    });
    for (const Found& entry : found) {
        Watched fresh{entry.component, entry.kind, entry.component->gameObject().Path()};
        // The first look only takes in the state, so that what the scene starts with is not news.
        std::vector<std::string> ignored;
        Compare(fresh, *entry.component.Get(), ignored);
        watched.push_back(std::move(fresh));
    }
}

bool LevelWatch::IsWatched(const Component& component) const {
    const Handle handle = component.GetHandle();
    return std::any_of(watched.begin(), watched.end(),
                       [handle](const Watched& entry) { return entry.component.GetHandle() == handle; });
}

void LevelWatch::Compare(Watched& entry, const Component& live, std::vector<std::string>& lines) {
    const Component* component = &live;
    const std::string& name = entry.name;
    switch (entry.kind) {
        case Kind::Simple: {
            const auto* trigger = static_cast<const SimpleTrigger*>(component);
            if (trigger->TimesFired() != entry.count) {
                entry.count = trigger->TimesFired();
                lines.push_back(fmt::format("trigger {} fired", name));
            }
            break;
        }
        case Kind::Goal: {
            const auto* goal = static_cast<const WinOrLoseTrigger*>(component);
            if (goal->TimesEntered() != entry.count) {
                entry.count = goal->TimesEntered();
                const bool ends = goal->winType == WinType::GameWin || goal->winType == WinType::GameLose;
                lines.push_back(fmt::format(
                    "trigger {} entered{}", name,
                    ends ? (goal->winType == WinType::GameWin ? ": the level is won" : ": the level is lost")
                         : ""));
            }
            break;
        }
        case Kind::Escape: {
            const auto* escape = static_cast<const SniperLoseTrigger*>(component);
            if (escape->TimesTrigger() != entry.count) {
                entry.count = escape->TimesTrigger();
                lines.push_back(fmt::format("target escaped through {} ({} of {} allowed)", name, entry.count,
                                            escape->objectsAllowed));
            }
            break;
        }
        case Kind::Cinematic: {
            const auto* cinematic = static_cast<const TriggerCinematics*>(component);
            const bool shown = component->gameObject().IsActiveInHierarchy();
            if (cinematic->IsPlayed() != entry.flag) {
                entry.flag = cinematic->IsPlayed();
                lines.push_back(
                    fmt::format("cinematic trigger {}: {:g} s cinematic", name, cinematic->cinematicTime));
            }
            if (!shown && entry.shown && entry.flag) {
                lines.push_back(fmt::format("cinematic trigger {}: done", name));
            }
            entry.shown = shown;
            break;
        }
        case Kind::Hold: {
            const auto* hold = static_cast<const HoldPositionTriger*>(component);
            const float time = hold->GetTime();
            const bool holding = !hold->IsTimerStopped() && time > 0.0f && time < hold->stayTime;
            if (time >= hold->stayTime && entry.progress < hold->stayTime) {
                lines.push_back(fmt::format("hold point {}: held for {:g} s", name, hold->stayTime));
            } else if (holding && !entry.flag) {
                lines.push_back(
                    fmt::format("hold point {}: holding from {:.1f} of {:g} s", name, time, hold->stayTime));
            } else if (!holding && entry.flag && time < hold->stayTime) {
                lines.push_back(
                    fmt::format("hold point {}: left at {:.1f} of {:g} s", name, time, hold->stayTime));
            }
            entry.flag = holding;
            entry.progress = time;
            break;
        }
        case Kind::Edge: {
            const auto* edge = static_cast<const EdgeClimbTriggerActivate*>(component);
            const BoxCollider* volume = edge->triggerToActivate.Get();
            const bool enabled = volume != nullptr && volume->IsEnabled();
            if (enabled && !entry.flag) {
                lines.push_back(
                    fmt::format("edge trigger {}: {} enabled", name, volume->gameObject().GetName()));
            }
            entry.flag = enabled;
            break;
        }
        case Kind::Pickup: {
            const auto* pickup = static_cast<const PickUp*>(component);
            const bool shown = component->gameObject().IsActiveInHierarchy();
            if (!shown && entry.shown) {
                lines.push_back(fmt::format("pickup {} collected ({})", name, PickUpName(pickup->pickUp)));
            }
            entry.shown = shown;
            break;
        }
    }
}

}  // namespace horde
