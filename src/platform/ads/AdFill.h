#pragma once

namespace horde {

/// Whether a simulated ad request is filled.
class AdFill {
public:
    /// Draws from the engine's generator only when the outcome is in doubt, so the default settings
    /// (always filled) leave the game's random sequence untouched.
    static bool Draw(float fillRate);
};

}  // namespace horde
