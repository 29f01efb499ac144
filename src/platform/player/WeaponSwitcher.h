#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace horde {

class GameObject;
class Reflector;
class Weapon;

/// The player's weapon slots. Each slot holds a weapon object (carrying a Weapon); the slot
/// `unarmedIndex` holds the empty hands (an object or nothing). Only the current slot's object is
/// active. A slot may name a weapon template: the switcher then holds a copy of it, made under its own
/// object when it is created. A switch puts the held weapon away for `holsterTime` of scaled time and then
/// shows the new one, which may fire `drawTime` later. The switch itself ends when the new weapon is shown,
/// so it stays within 0.3 s: callers such as the injector are stopped 0.3 s after starting one.
class WeaponSwitcher final : public Component {
public:
    /// A switch must finish within this much scaled time.
    static constexpr float switchTimeLimit = 0.3f;

    static void Reflect(Reflector& r);

    void OnCreate() override;
    /// The player's own choice, by the actions the player binds: Weapon1 to Weapon9 hold the first to
    /// ninth weapon of the slots (keys 1 to 9 by default), NextWeapon and PreviousWeapon the next or
    /// previous one (the wheel or a gamepad's shoulders). Ignored while time stands still or such a
    /// switch runs.
    void OnUpdate() override;

    /// A timed sequence that the caller starts on itself; when it has run, slot `index` is held.
    /// `instant` skips the put-away and draw times; `silent` skips the draw sound. An index outside the
    /// slots, or a slot other than the unarmed one without a Weapon, is refused with a log line when
    /// this is called, and the current weapon stays. Selecting the current slot does nothing.
    Sequence SelectWeapon(int index, bool instant, bool silent);
    int CurrentWeaponIndex() const { return currentIndex; }
    /// The weapon of the current slot, or nullptr while unarmed.
    Weapon* CurrentWeapon() const;
    int WeaponCount() const { return static_cast<int>(slots.size()); }
    /// The weapon in slot `index`, or nullptr (unarmed slot, empty slot, or no such slot).
    Weapon* WeaponAt(int index) const;

    std::vector<Ref<GameObject>> slots;
    int unarmedIndex = 0;
    /// The slot held when the switcher is created.
    int startIndex = 20;
    float holsterTime = 0.1f;
    float drawTime = 0.15f;

private:
    static Sequence Switch(Ref<WeaponSwitcher> self, int index, bool instant, bool silent);
    static Sequence Nothing();

    void CopyTemplateSlots();
    /// Why slot `index` cannot be held, or "" when it can.
    std::string RefusalFor(int index) const;
    void Show(int index);
    /// The slot of the `ordinal`-th weapon (from 0), or -1.
    int WeaponSlot(int ordinal) const;
    /// The slot of the next weapon after the current one in the direction of `step`, wrapping; -1 for none.
    int NeighbourWeaponSlot(int step) const;

    int currentIndex = -1;
    SequenceHandle playerSwitch;
};

}  // namespace horde
