#include "platform/ads/AdFill.h"

#include "engine/random/Random.h"

namespace horde {

bool AdFill::Draw(float fillRate) {
    if (fillRate >= 1.0f) {
        return true;
    }
    return fillRate > 0.0f && Random::Value() < fillRate;
}

}  // namespace horde
