/*
 * Polls the zone and its damage volume every frame and shows or hides the countdown and the
 * warning to match, leaving the zone's own state untouched.
 */
#include "game/hud/ZoneHud.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/BRS_ZoneDamage.h"

namespace horde {

void ZoneHud::Reflect(Reflector& r) {
    r.Field("zone", &ZoneHud::zone);
    r.Field("zoneDamage", &ZoneHud::zoneDamage);
    r.Field("countdownPanel", &ZoneHud::countdownPanel);
    r.Field("countdownText", &ZoneHud::countdownText);
    r.Field("outsideZoneWarning", &ZoneHud::outsideZoneWarning);
}

std::string ZoneHud::CountdownText(int count) {
    return fmt::format("Zone shrinks in {}", count);
}

void ZoneHud::OnStart() {
    // Reported here once because OnUpdate skips unset fields silently, which avoids an error on
    // every frame.
    ReportUnset(static_cast<bool>(zone), "zone");
    ReportUnset(static_cast<bool>(zoneDamage), "zoneDamage");
    ReportUnset(static_cast<bool>(countdownPanel), "countdownPanel");
    ReportUnset(static_cast<bool>(countdownText), "countdownText");
    ReportUnset(static_cast<bool>(outsideZoneWarning), "outsideZoneWarning");
}

void ZoneHud::OnUpdate() {
    const BRS_ChangeCircle* circle = zone.Get();
    // A disabled circle counts as not counting down, which hides the panel.
    const bool countingDown = circle != nullptr && circle->IsActiveAndEnabled() && circle->IsCountingDown();
    SetShown(countdownPanel, countingDown);
    Text* label = countdownText.Get();
    // The caption is rebuilt only when the number changes, once a second at most.
    if (countingDown && label != nullptr && circle->count != shownCount) {
        // Remembered only once there is a label to write to. The initial -1 makes the first count
        // from 0 upwards differ, so it is written.
        shownCount = circle->count;
        label->text = CountdownText(shownCount);
    }
    const BRS_ZoneDamage* damage = zoneDamage.Get();
    // inZone is trusted only while the damage component is active; otherwise the warning stays
    // hidden.
    SetShown(outsideZoneWarning, damage != nullptr && damage->IsActiveAndEnabled() && !damage->inZone);
}

void ZoneHud::SetShown(const Ref<GameObject>& object, bool shown) {
    GameObject* target = object.Get();
    // SetActive is called on a change only, not on every frame.
    if (target != nullptr && target->IsActiveSelf() != shown) {
        target->SetActive(shown);
    }
}

void ZoneHud::ReportUnset(bool set, std::string_view fieldName) const {
    if (!set) {
        Log::Error("{}: ZoneHud.{} is not set; that part of the zone display stays hidden",
                   gameObject().Path(), fieldName);
    }
}

}  // namespace horde
