#pragma once

#include <cstdint>

namespace horde {

/// Whether a simulated network's ad requests are filled, drawn from a stream of the network's own: the
/// game seed mixed with the network's stream number, started again each time the game is seeded. So
/// the ad settings never change the game's own random sequence, and a seed gives the same fills.
class AdFill {
public:
    /// The networks' stream numbers.
    static constexpr std::uint64_t primaryStream = 1;
    static constexpr std::uint64_t secondaryStream = 2;

    explicit AdFill(std::uint64_t streamNumber) : stream(streamNumber) {}

    /// Draws only when the outcome is in doubt (a fill rate between 0 and 1).
    bool Draw(float fillRate);

private:
    std::uint64_t Next();

    std::uint64_t stream;
    std::uint64_t state = 0;
    /// The seeding of the game generator the stream started from; none yet.
    std::uint64_t seeding = ~std::uint64_t{0};
};

}  // namespace horde
