#pragma once

// Private to engine/physics.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Ref.h"

namespace horde {

class Collider;
class Component;

/// Turns each fixed step's trigger contacts into enter, stay and exit, once per pair of trigger and
/// collider, and delivers them to the active, enabled components of both objects: exits first, then
/// enters, then stays, each in the order the colliders were enabled; the trigger's object hears each
/// first. A side hears an exit only after it heard the enter, even when a handler on the other side
/// ends the pair in between (a pickup that deactivates itself on entry).
class TriggerTracker {
public:
    struct Contact {
        std::uint32_t triggerSerial;
        std::uint32_t otherSerial;
        Collider* trigger;
        Collider* other;
    };

    TriggerTracker();

    /// `contacts` are the touching pairs of this step; it is sorted in place.
    void Step(std::vector<Contact>& contacts);
    /// An empty list to gather a step's contacts in, kept from step to step.
    std::vector<Contact>& ClearedContacts() {
        contactList.clear();
        return contactList;
    }
    /// Ends every pair of this collider at once (it is going away), delivering the exits.
    void Forget(std::uint32_t serial);

private:
    using Hook = void (Component::*)(Collider&);

    struct Pair {
        Ref<Collider> trigger;
        Ref<Collider> other;
        std::uint64_t lastStep = 0;
        bool triggerSideEntered = false;
        bool otherSideEntered = false;
    };
    struct Event {
        std::uint64_t key;
        Pair pair;
    };

    struct Keyed {
        std::uint64_t key;
        Pair pair;
    };

    static std::uint64_t KeyOf(std::uint32_t triggerSerial, std::uint32_t otherSerial);
    /// The pair of this key, or nullptr.
    Pair* Find(std::uint64_t key);
    static void SortByKey(std::vector<Event>& events);
    void DeliverEnters(const std::vector<Event>& events);
    /// `forgetsBefore`: the count of Forget calls when the step's deliveries began.
    void DeliverStays(const std::vector<Event>& events, std::uint64_t forgetsBefore);
    static void DeliverExits(const std::vector<Event>& events);
    static void DeliverTo(const Ref<Collider>& receiver, const Ref<Collider>& other, Hook hook,
                          ComponentHook handler, std::string_view hookName);

    /// The pairs touching, sorted by key: a list that keeps its room, so pairs coming and going allocate
    /// nothing once it has grown to the most pairs at once.
    std::vector<Keyed> pairs;
    std::uint64_t step = 0;
    std::uint64_t forgets = 0;  ///< calls of Forget so far
    // Kept from step to step so that a steady step allocates nothing. Forget, which a handler may
    // cause while these are delivered, uses its own list.
    std::vector<Event> stepEnters;
    std::vector<Event> stepStays;
    std::vector<Event> stepExits;
    std::vector<Contact> contactList;
    std::vector<Event> forgetSpare;  ///< Forget's list between calls
};

}  // namespace horde
