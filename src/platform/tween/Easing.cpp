/*
 * Turns a loop's elapsed fraction into eased progress, with one closed formula for each curve.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace horde {

float Easing::Apply(TweenEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::InQuad:
            return t * t;
        case TweenEase::OutQuad:
            return t * (2.0f - t);
        case TweenEase::InOutQuad:
            // Two mirrored parabolas meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case TweenEase::InOutSine:
            return 0.5f * (1.0f - std::cos(glm::pi<float>() * t));
    }
    return t;
}

}  // namespace horde
