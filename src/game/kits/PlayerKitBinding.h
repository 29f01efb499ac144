#pragma once

namespace horde {

/// Connects the player kit's calls into the game (PlayerKitHooks) to the match's controllers:
/// the death routine ends the match as lost, the health readout updates the health bar (and may
/// open the revive offer), and the look controller starts from the match's player rotation. Each
/// hook tests that its controller exists, so the kit runs unchanged outside a match scene.
class PlayerKitBinding {
public:
    /// Sets the three hooks; calling it again sets them again.
    static void Install();
};

}  // namespace horde
