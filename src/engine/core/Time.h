#pragma once

#include <cstdint>

namespace horde {

/// Frame time of the world. `deltaTime` is scaled (unscaledDeltaTime × timeScale); the elapsed
/// times are doubles so that long runs do not drift.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    /// The longest frame a headless run may choose. (A real frame of any length is taken whole; the
    /// world caps the fixed steps one frame may run instead.)
    static constexpr float maximumDeltaTime = 0.3333f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;          ///< scaled seconds since the world began
    double unscaledTime = 0.0;  ///< real seconds since the world began
    double fixedTime = 0.0;     ///< scaled seconds consumed by fixed steps
    std::uint64_t frameCount = 0;

    /// The time of the current world.
    static Time& Current();
};

}  // namespace horde
