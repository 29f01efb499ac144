#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class BRS_ChangeCircle;
class BRS_ZoneDamage;
class GameObject;
class Reflector;
class Text;

/// The zone's part of the match interface: the seconds left before the next stage (the zone's
/// `count`, "Zone shrinks in 7") while its countdown runs, and a warning while the player is outside
/// the zone. Shows nothing while the zone's level is not being played.
///
/// Designer notes: one per zone, on an object of the play interface, so that it hides with it.
/// `zone` is the level's BRS_ChangeCircle, `zoneDamage` the BRS_ZoneDamage of its volume.
class ZoneHud final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Reports the unset fields once.
    void OnStart() override;
    /// Follows the countdown and whether the player is inside.
    void OnUpdate() override;

    /// The countdown's caption for `count` seconds.
    static std::string CountdownText(int count);

    Ref<BRS_ChangeCircle> zone;
    Ref<BRS_ZoneDamage> zoneDamage;
    Ref<GameObject> countdownPanel;
    Ref<Text> countdownText;
    Ref<GameObject> outsideZoneWarning;

private:
    static void SetShown(const Ref<GameObject>& object, bool shown);
    void ReportUnset(bool set, std::string_view fieldName) const;

    int shownCount = -1;
};

}  // namespace horde
