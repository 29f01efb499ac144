#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/ComponentFault.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace horde {

std::uint64_t TriggerTracker::KeyOf(std::uint32_t triggerSerial, std::uint32_t otherSerial) {
    return (std::uint64_t{triggerSerial} << 32) | otherSerial;
}

void TriggerTracker::SortByKey(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.key < b.key; });
}

void TriggerTracker::Step(std::vector<Contact>& contacts) {
    ++step;
    stepEnters.clear();
    stepStays.clear();
    stepExits.clear();
    for (const Contact& contact : contacts) {
        const std::uint64_t key = KeyOf(contact.triggerSerial, contact.otherSerial);
        auto [it, isNew] = pairs.try_emplace(key, Pair{*contact.trigger, *contact.other});
        if (it->second.lastStep == step) {
            continue;  // several contact manifolds of one pair
        }
        it->second.lastStep = step;
        (isNew ? stepEnters : stepStays).push_back({key, it->second});
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.lastStep != step) {
            stepExits.push_back({it->first, it->second});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    SortByKey(stepExits);
    SortByKey(stepEnters);
    SortByKey(stepStays);
    DeliverExits(stepExits);
    DeliverEnters(stepEnters);
    DeliverStays(stepStays);
}

void TriggerTracker::Forget(std::uint32_t serial) {
    std::vector<Event> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        const auto triggerSerial = static_cast<std::uint32_t>(it->first >> 32);
        const auto otherSerial = static_cast<std::uint32_t>(it->first);
        if (triggerSerial == serial || otherSerial == serial) {
            exits.push_back({it->first, it->second});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    SortByKey(exits);
    DeliverExits(exits);
}

// Handlers may end pairs (disabling a collider delivers its exits at once), so each side looks the
// pair up again before it hears anything.

void TriggerTracker::DeliverEnters(const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (auto it = pairs.find(event.key); it != pairs.end()) {
            it->second.triggerSideEntered = true;
            DeliverTo(event.pair.trigger, event.pair.other, &Component::OnTriggerEnter, "OnTriggerEnter");
        }
        if (auto it = pairs.find(event.key); it != pairs.end()) {
            it->second.otherSideEntered = true;
            DeliverTo(event.pair.other, event.pair.trigger, &Component::OnTriggerEnter, "OnTriggerEnter");
        }
    }
}

void TriggerTracker::DeliverStays(const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (pairs.contains(event.key)) {
            DeliverTo(event.pair.trigger, event.pair.other, &Component::OnTriggerStay, "OnTriggerStay");
        }
        if (pairs.contains(event.key)) {
            DeliverTo(event.pair.other, event.pair.trigger, &Component::OnTriggerStay, "OnTriggerStay");
        }
    }
}

void TriggerTracker::DeliverExits(const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (event.pair.triggerSideEntered) {
            DeliverTo(event.pair.trigger, event.pair.other, &Component::OnTriggerExit, "OnTriggerExit");
        }
        if (event.pair.otherSideEntered) {
            DeliverTo(event.pair.other, event.pair.trigger, &Component::OnTriggerExit, "OnTriggerExit");
        }
    }
}

void TriggerTracker::DeliverTo(const Ref<Collider>& receiver, const Ref<Collider>& other, Hook hook,
                               std::string_view hookName) {
    // By index, re-checking: a handler may add components, deactivate the object or unload it.
    for (std::size_t i = 0;; ++i) {
        Collider* self = receiver.Get();
        Collider* argument = other.Get();
        if (self == nullptr || argument == nullptr) {
            return;
        }
        const GameObject& object = self->gameObject();
        if (!object.IsActiveInHierarchy() || i >= object.GetAllComponents().size()) {
            return;
        }
        Component& component = *object.GetAllComponents()[i];
        if (component.IsActiveAndEnabled()) {
            ComponentFault::Guard(component, hookName, [&] { (component.*hook)(*argument); });
        }
    }
}

}  // namespace horde
