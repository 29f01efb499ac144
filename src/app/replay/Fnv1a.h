#pragma once

#include <cstdint>
#include <string_view>

namespace horde {

/// 64-bit FNV-1a: a small hash that is the same on every platform, for recordings and their content.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char byte : bytes) {
            state = (state ^ static_cast<unsigned char>(byte)) * 0x100000001B3ull;
        }
    }
    void Add(std::uint64_t number) {
        for (int shift = 0; shift < 64; shift += 8) {
            state = (state ^ ((number >> shift) & 0xFFu)) * 0x100000001B3ull;
        }
    }
    std::uint64_t Value() const { return state; }
    /// The 64 bits folded to 32.
    std::uint32_t Folded() const { return static_cast<std::uint32_t>(state ^ (state >> 32)); }

private:
    std::uint64_t state = 0xCBF29CE484222325ull;
};

}  // namespace horde
