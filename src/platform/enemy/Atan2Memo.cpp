/*
 * Recomputes the angle only when the bits of either argument change.
 */
#include "platform/enemy/Atan2Memo.h"

#include <bit>
#include <cmath>

namespace horde {

float Atan2Memo::Atan2(float y, float x) {
    const auto newYBits = std::bit_cast<std::uint32_t>(y);
    const auto newXBits = std::bit_cast<std::uint32_t>(x);
    // Without known, a first call with (0, 0) would match the initial bits.
    if (!known || newYBits != yBits || newXBits != xBits) {
        yBits = newYBits;
        xBits = newXBits;
        angle = std::atan2(y, x);
        known = true;
    }
    return angle;
}

}  // namespace horde
