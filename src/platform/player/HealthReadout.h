#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class PlayerController;
class Reflector;
class Text;

/// Shows the player's health, rounded to a whole number. Each frame, when that number differs from
/// the one shown last (or nothing was shown yet), it is remembered, written to `label` (when set) and
/// passed to PlayerKitHooks::onHealthShown. After a fatal hit it may be 0 or negative.
class HealthReadout final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnCreate() override;
    void OnUpdate() override;

    /// The player whose health is shown; the one on this object or above it when not set.
    Ref<PlayerController> player;
    Ref<Text> label;

private:
    bool hasShown = false;
    float shown = 0.0f;
    bool reportedMissingPlayer = false;
};

}  // namespace horde
