#include "app/headless/LevelWatch.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

/// What a level component is, tried in the order the lines are made for it; nothing for other components.
std::optional<LevelWatch::Kind> KindOf(const Component& component) {
    using Kind = LevelWatch::Kind;
    if (ComponentCast<SimpleTrigger>(&component)) {
        return Kind::Simple;
    }
    if (ComponentCast<WinOrLoseTrigger>(&component)) {
        return Kind::Goal;
    }
    if (ComponentCast<SniperLoseTrigger>(&component)) {
        return Kind::Escape;
    }
    if (ComponentCast<TriggerCinematics>(&component)) {
        return Kind::Cinematic;
    }
    if (ComponentCast<HoldPositionTriger>(&component)) {
        return Kind::Hold;
    }
    if (ComponentCast<EdgeClimbTriggerActivate>(&component)) {
        return Kind::Edge;
    }
    if (ComponentCast<PickUp>(&component)) {
        return Kind::Pickup;
    }
    return std::nullopt;
}

}  // namespace

void LevelWatch::Observe(const Scene& scene, std::vector<std::string>& lines) {
    const std::uint64_t made = HandleTable::Global().HandedOut();
    if (discoveredAt != made) {
        for (const auto& root : scene.GetRoots()) {
            Discover(*root);
        }
        discoveredAt = made;
    }
    for (Watched& entry : watched) {
        Compare(entry, lines);
    }
}

void LevelWatch::Discover(const GameObject& object) {
    // Inactive objects too: what they start with is known before they are switched on.
    for (const auto& component : object.GetAllComponents()) {
        const std::optional<Kind> kind = KindOf(*component);
        if (!kind) {
            continue;
        }
        const Ref<Component> ref(component.get());
        const bool known = std::any_of(watched.begin(), watched.end(),
                                       [&ref](const Watched& entry) { return entry.component == ref; });
        if (known) {
            continue;
        }
        Watched entry{ref, *kind, object.Path()};
        // The first look only takes in the state, so that what the scene starts with is not news.
        std::vector<std::string> ignored;
        Compare(entry, ignored);
        watched.push_back(std::move(entry));
    }
    for (const auto& child : object.GetChildren()) {
        Discover(*child);
    }
}

void LevelWatch::Compare(Watched& entry, std::vector<std::string>& lines) {
    const Component* component = entry.component.Get();
    if (component == nullptr) {
        return;
    }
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
