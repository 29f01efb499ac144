#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/state/StoredEnums.h"

namespace horde {

class Collider;
class Reflector;

/// A volume that ends the match when a body with `tagToDetect` enters it: `GameWin` wins, `GameLose`
/// loses; any other win type does nothing.
///
/// Designer notes: put it beside a trigger collider at the end of a level's path (or over a pit).
/// It fires on every entry; the interface ignores an outcome after the first.
class WinOrLoseTrigger final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnTriggerEnter(Collider& other) override;

    /// Entries of a body with the tag so far.
    int TimesEntered() const { return timesEntered; }

    std::string tagToDetect = "Player";
    WinType winType = WinType::GameLose;

private:
    int timesEntered = 0;
};

}  // namespace horde
