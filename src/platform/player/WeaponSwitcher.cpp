/*
 * Keeps one weapon slot active at a time and moves between slots in timed steps. OnCreate replaces
 * templates with copies, checks the start slot and shows it. After that a change comes from the
 * player's input in OnUpdate or from a caller of SelectWeapon, and both go through the Switch
 * sequence, which waits out the holster time and then calls Show. Show is the one place that sets
 * `currentIndex`, on which the lookups and the next switch depend.
 */
#include "platform/player/WeaponSwitcher.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "platform/player/Weapon.h"

namespace horde {

namespace {
// Leaves a frame of slack under the limit, since a wait ends on the first frame past it.
constexpr float maximumHolsterTime = 0.2f;
}  // namespace

void WeaponSwitcher::Reflect(Reflector& r) {
    r.Field("slots", &WeaponSwitcher::slots);
    r.Field("unarmedIndex", &WeaponSwitcher::unarmedIndex);
    r.Field("startIndex", &WeaponSwitcher::startIndex);
    r.Field("holsterTime", &WeaponSwitcher::holsterTime);
    r.Field("drawTime", &WeaponSwitcher::drawTime);
}

void WeaponSwitcher::OnCreate() {
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    // Any value outside the range becomes the maximum: 0.5 turns into 0.2, and so does -1.
    if (!(holsterTime >= 0.0f && holsterTime <= maximumHolsterTime)) {
        Log::Error(
            "WeaponSwitcher at {}: holsterTime {} s is outside 0 to {} s (a switch must finish within {} s); "
            "using {} s",
            gameObject().Path(), holsterTime, maximumHolsterTime, switchTimeLimit, maximumHolsterTime);
        holsterTime = maximumHolsterTime;
    }
    // Must come before the checks and Show below, which have to see and activate the copies, not
    // the templates.
    CopyTemplateSlots();
    int start = startIndex;
    if (const std::string refusal = RefusalFor(start); !refusal.empty()) {
        Log::Error("WeaponSwitcher at {}: startIndex refused: {}; starting unarmed", gameObject().Path(),
                   refusal);
        // The unarmed slot must itself exist: with three slots and `unarmedIndex` 0 a start of 20
        // falls back to 0, but with no slots at all it becomes -1, which Show takes as nothing
        // held.
        start = RefusalFor(unarmedIndex).empty() ? unarmedIndex : -1;
    }
    Show(start);
}

void WeaponSwitcher::CopyTemplateSlots() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const GameObject* original = slots[i].Get();
        // An object from an ordinary scene is used as it is; only a template is copied.
        if (original == nullptr || original->GetScene().GetKind() != Scene::Kind::TemplateStore) {
            continue;
        }
        slots[i] = gameObject().GetWorld().Instantiate(*original, &gameObject());
        if (!slots[i]) {
            Log::Error("WeaponSwitcher at {}: weapon slot {}: the template {} could not be copied",
                       gameObject().Path(), i, original->GetName());
        }
    }
}

void WeaponSwitcher::OnUpdate() {
    const World& world = gameObject().GetWorld();
    // Presses made while time stands still or the player's last switch runs are dropped, not
    // queued.
    if (world.time.timeScale <= 0.0f || IsSequenceRunning(playerSwitch)) {
        return;
    }
    const Input& input = world.input;
    if (!input.AnyActionMayGoDown()) {
        return;  // most frames: nothing asks for a weapon
    }
    int wanted = -1;
    for (int ordinal = 0; ordinal < 9; ++ordinal) {
        // No early exit, so of several weapon actions in one frame the highest number decides.
        if (input.GetActionDown(WeaponAction(ordinal))) {
            wanted = WeaponSlot(ordinal);
        }
    }
    // Asked for both at once (say the wheel one way and a shoulder the other), it stays.
    const int step = (input.GetActionDown(InputAction::NextWeapon) ? 1 : 0) -
                     (input.GetActionDown(InputAction::PreviousWeapon) ? 1 : 0);
    // A numbered choice that found a weapon wins over next and previous.
    if (wanted < 0 && step != 0) {
        wanted = NeighbourWeaponSlot(step);
    }
    if (wanted >= 0 && wanted != currentIndex) {
        playerSwitch = StartSequence(Switch(Ref<WeaponSwitcher>(this), wanted, false, false));
    }
}

int WeaponSwitcher::WeaponSlot(int ordinal) const {
    // `ordinal` is counted down only at slots with a weapon, because && skips the decrement
    // elsewhere. With weapons in slots 1 and 3, ordinal 1 drops to 0 at slot 1 and matches at slot
    // 3.
    for (int index = 0; index < WeaponCount(); ++index) {
        if (WeaponAt(index) != nullptr && ordinal-- == 0) {
            return index;
        }
    }
    return -1;
}

int WeaponSwitcher::NeighbourWeaponSlot(int step) const {
    const int count = WeaponCount();
    for (int offset = 1; offset <= count; ++offset) {
        // The remainder of a negative number is negative in C++, hence the added `count`: from
        // slot 0 of 4 with step -1, -1 becomes 3. The last offset lands on the current slot again,
        // so a lone weapon finds itself and OnUpdate ignores it.
        const int index = ((currentIndex + step * offset) % count + count) % count;
        if (WeaponAt(index) != nullptr) {
            return index;
        }
    }
    return -1;
}

Sequence WeaponSwitcher::SelectWeapon(int index, bool instant, bool silent) {
    // This function is no coroutine itself, so the check and its log line happen at the call and
    // not when the sequence runs.
    if (const std::string refusal = RefusalFor(index); !refusal.empty()) {
        Log::Error("WeaponSwitcher at {}: select weapon refused: {}; the current weapon stays",
                   gameObject().Path(), refusal);
        return Nothing();
    }
    return Switch(Ref<WeaponSwitcher>(this), index, instant, silent);
}

Sequence WeaponSwitcher::Nothing() {
    // Makes the function a coroutine: the caller gets a sequence that ends without waiting.
    co_return;
}

// Runs on the caller's component, so it holds the switcher by handle and checks it after each wait.
// The sequence ends when the new weapon is in the hands; the weapon's draw time then only delays its
// first shot, which keeps the whole switch within the holster time.
Sequence WeaponSwitcher::Switch(Ref<WeaponSwitcher> self, int index, bool instant, bool silent) {
    WeaponSwitcher* switcher = self.Get();
    if (switcher == nullptr || switcher->currentIndex == index) {
        co_return;
    }
    const float holster = instant ? 0.0f : switcher->holsterTime;
    const float draw = instant ? 0.0f : switcher->drawTime;
    if (Weapon* held = switcher->CurrentWeapon()) {
        held->ZoomOut();
        // Covers the put-away and the draw, 0.1 + 0.15 = 0.25 s by default, so the old weapon
        // cannot fire on its way out.
        held->BlockFiringFor(holster + draw);
    }
    if (holster > 0.0f) {
        co_await Wait(holster);
        // The switcher may have been destroyed during the wait, so the old pointer must not be
        // used again.
        switcher = self.Get();
        if (switcher == nullptr) {
            co_return;
        }
    }
    switcher->Show(index);
    if (Weapon* drawn = switcher->CurrentWeapon()) {
        // Counted from the moment the weapon is shown; the sequence does not wait for it.
        drawn->BlockFiringFor(draw);
        if (!silent) {
            drawn->PlayDrawSound();
        }
    }
}

Weapon* WeaponSwitcher::CurrentWeapon() const {
    return WeaponAt(currentIndex);
}

Weapon* WeaponSwitcher::WeaponAt(int index) const {
    if (index < 0 || index >= WeaponCount()) {
        return nullptr;
    }
    const GameObject* object = slots[static_cast<std::size_t>(index)].Get();
    return object != nullptr ? object->GetComponent<Weapon>() : nullptr;
}

std::string WeaponSwitcher::RefusalFor(int index) const {
    // Checked first, as the range in the next message would otherwise read "0 to -1".
    if (slots.empty()) {
        return fmt::format("there is no weapon slot {}: the switcher has no slots", index);
    }
    if (index < 0 || index >= WeaponCount()) {
        return fmt::format("there is no weapon slot {} (slots run from 0 to {})", index, WeaponCount() - 1);
    }
    // Accepted before the object is looked at, since empty hands need neither an object nor a
    // Weapon.
    if (index == unarmedIndex) {
        return "";
    }
    const GameObject* object = slots[static_cast<std::size_t>(index)].Get();
    if (object == nullptr) {
        return fmt::format("weapon slot {} holds no object", index);
    }
    if (object->GetComponent<Weapon>() == nullptr) {
        return fmt::format("weapon slot {} ({}) has no Weapon component", index, object->Path());
    }
    return "";
}

// An index outside the slots, such as -1, switches every slot's object off and leaves nothing
// held.
void WeaponSwitcher::Show(int index) {
    // Put away before drawing, so the old weapon's OnDisable runs before the new one's OnEnable.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject* object = slots[i].Get();
        if (object != nullptr && static_cast<int>(i) != index) {
            object->SetActive(false);
        }
    }
    if (index >= 0 && index < WeaponCount()) {
        if (GameObject* object = slots[static_cast<std::size_t>(index)].Get()) {
            object->SetActive(true);
        }
    }
    currentIndex = index;
}

}  // namespace horde
