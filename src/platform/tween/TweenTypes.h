#pragma once

#include <cstdint>

namespace horde {

/// What a tween animates on its transform.
enum class TweenProperty : std::uint8_t {
    LocalPosition,
    LocalRotation,
    LocalScale,
};

/// How a tween of several loops plays each loop after the first.
enum class TweenLoop : std::uint8_t {
    Restart,      ///< each loop starts again from the start value
    Yoyo,         ///< back and forth: every second loop plays in reverse
    Incremental,  ///< each loop starts where the last one ended and adds the same change again
};

/// Curves that map a loop's elapsed fraction (0 to 1) to its progress (0 to 1).
enum class TweenEase : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InOutSine,
};

/// Names one tween of a TweenSystem; reads as finished once that tween has ended or was killed.
struct TweenId {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
};

}  // namespace horde
