#pragma once

#include <string>

#include "engine/core/Component.h"

namespace horde {

class Collider;
class Reflector;

/// Counts the sniper targets that escape through its volume. From the `objectsAllowed`-th escape on,
/// every escape opens the sniper revive offer when a rewarded ad is ready, and loses the match when
/// none is; once the match is over, escapes are only counted. The count is never reset while the
/// scene is loaded.
///
/// Designer notes: put it beside a trigger collider across the targets' way out of the range.
class SniperLoseTrigger final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    int TimesTrigger() const { return timesTrigger; }

    std::string tagToDetect = "Flesh";
    int objectsAllowed = 3;

private:
    int timesTrigger = 0;
};

}  // namespace horde
