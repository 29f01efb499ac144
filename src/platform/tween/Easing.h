#pragma once

#include "platform/tween/TweenTypes.h"

namespace horde {

/// The easing curves of the tween kit.
class Easing {
public:
    /// Progress at `t` (clamped to 0..1) along `ease`; 0 at the start, 1 at the end of every curve.
    static float Apply(TweenEase ease, float t);
};

}  // namespace horde
