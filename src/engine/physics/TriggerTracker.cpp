#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/ComponentFault.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace horde {

std::uint64_t TriggerTracker::KeyOf(std::uint32_t triggerSerial, std::uint32_t otherSerial) {
    return (std::uint64_t{triggerSerial} << 32) | otherSerial;
}

TriggerTracker::TriggerTracker() {
    // Room for the pairs of a busy level up front, so that the first crowded steps do not allocate.
    constexpr std::size_t room = 64;
    pairs.reserve(room);
    stepEnters.reserve(room);
    stepStays.reserve(room);
    stepExits.reserve(room);
    contactList.reserve(room);
    forgetSpare.reserve(room);
}

TriggerTracker::Pair* TriggerTracker::Find(std::uint64_t key) {
    const auto it =
        std::lower_bound(pairs.begin(), pairs.end(), key,
                         [](const Keyed& entry, std::uint64_t wanted) { return entry.key < wanted; });
    return it != pairs.end() && it->key == key ? &it->pair : nullptr;
}

void TriggerTracker::SortByKey(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.key < b.key; });
}

void TriggerTracker::Step(std::vector<Contact>& contacts) {
    ++step;
    const std::uint64_t forgetsBefore = forgets;
    stepEnters.clear();
    stepStays.clear();
    stepExits.clear();
    for (const Contact& contact : contacts) {
        const std::uint64_t key = KeyOf(contact.triggerSerial, contact.otherSerial);
        auto it =
            std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const Keyed& entry, std::uint64_t wanted) { return entry.key < wanted; });
        const bool isNew = it == pairs.end() || it->key != key;
        if (isNew) {
            it = pairs.insert(it, {key, Pair{*contact.trigger, *contact.other}});
        } else if (it->pair.lastStep == step) {
            continue;  // several contact manifolds of one pair
        }
        it->pair.lastStep = step;
        (isNew ? stepEnters : stepStays).push_back({key, it->pair});
    }
    std::erase_if(pairs, [this](const Keyed& entry) {
        if (entry.pair.lastStep == step) {
            return false;
        }
        stepExits.push_back({entry.key, entry.pair});
        return true;
    });
    SortByKey(stepExits);
    SortByKey(stepEnters);
    SortByKey(stepStays);
    DeliverExits(stepExits);
    DeliverEnters(stepEnters);
    DeliverStays(stepStays, forgetsBefore);
}

void TriggerTracker::Forget(std::uint32_t serial) {
    ++forgets;
    // An exit handler may cause another Forget, which then finds no spare list and makes its own.
    std::vector<Event> exits = std::move(forgetSpare);
    exits.clear();
    std::erase_if(pairs, [serial, &exits](const Keyed& entry) {
        const auto triggerSerial = static_cast<std::uint32_t>(entry.key >> 32);
        const auto otherSerial = static_cast<std::uint32_t>(entry.key);
        if (triggerSerial != serial && otherSerial != serial) {
            return false;
        }
        exits.push_back({entry.key, entry.pair});
        return true;
    });
    DeliverExits(exits);
    exits.clear();
    forgetSpare = std::move(exits);
}

// Handlers may end pairs (disabling a collider delivers its exits at once), so each side looks the
// pair up again before it hears anything.

void TriggerTracker::DeliverEnters(const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (Pair* pair = Find(event.key)) {
            pair->triggerSideEntered = true;
            DeliverTo(event.pair.trigger, event.pair.other, &Component::OnTriggerEnter, HookTriggerEnter,
                      "OnTriggerEnter");
        }
        if (Pair* pair = Find(event.key)) {
            pair->otherSideEntered = true;
            DeliverTo(event.pair.other, event.pair.trigger, &Component::OnTriggerEnter, HookTriggerEnter,
                      "OnTriggerEnter");
        }
    }
}

void TriggerTracker::DeliverStays(const std::vector<Event>& events, std::uint64_t forgetsBefore) {
    // Only Forget ends pairs while handlers run: until one does, every staying pair is still there.
    const auto stillThere = [this, forgetsBefore](std::uint64_t key) {
        return forgets == forgetsBefore || Find(key) != nullptr;
    };
    for (const Event& event : events) {
        if (stillThere(event.key)) {
            DeliverTo(event.pair.trigger, event.pair.other, &Component::OnTriggerStay, HookTriggerStay,
                      "OnTriggerStay");
        }
        if (stillThere(event.key)) {
            DeliverTo(event.pair.other, event.pair.trigger, &Component::OnTriggerStay, HookTriggerStay,
                      "OnTriggerStay");
        }
    }
}

void TriggerTracker::DeliverExits(const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (event.pair.triggerSideEntered) {
            DeliverTo(event.pair.trigger, event.pair.other, &Component::OnTriggerExit, HookTriggerExit,
                      "OnTriggerExit");
        }
        if (event.pair.otherSideEntered) {
            DeliverTo(event.pair.other, event.pair.trigger, &Component::OnTriggerExit, HookTriggerExit,
                      "OnTriggerExit");
        }
    }
}

void TriggerTracker::DeliverTo(const Ref<Collider>& receiver, const Ref<Collider>& other, Hook hook,
                               ComponentHook handler, std::string_view hookName) {
    // By index, re-checking after each call: a handler may add components, deactivate the object or
    // unload it. Components whose class keeps the empty hook are passed over without a call, which
    // nothing can notice.
    for (std::size_t i = 0;; ++i) {
        Collider* self = receiver.Get();
        Collider* argument = other.Get();
        if (self == nullptr || argument == nullptr) {
            return;
        }
        const GameObject& object = self->gameObject();
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        const auto& components = object.GetAllComponents();
        while (i < components.size() && !components[i]->Overrides(handler)) {
            ++i;
        }
        if (i >= components.size()) {
            return;
        }
        Component& component = *components[i];
        if (component.IsActiveAndEnabled()) {
            ComponentFault::Guard(component, hookName, [&] { (component.*hook)(*argument); });
        }
    }
}

}  // namespace horde
