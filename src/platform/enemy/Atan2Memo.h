#pragma once

#include <cstdint>

namespace horde {

/// std::atan2 that keeps its last answer: an agent that faces a still target, or has done turning,
/// asks the same angle frame after frame. Arguments are told apart by their bits, so the answer is
/// always exactly the library's (also for -0 and NaN).
class Atan2Memo {
public:
    float Atan2(float y, float x);

private:
    std::uint32_t yBits = 0;
    std::uint32_t xBits = 0;
    float angle = 0.0f;
    bool known = false;
};

}  // namespace horde
