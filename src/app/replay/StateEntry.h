#pragma once

#include <cstdint>
#include <string>

namespace horde {

/// One value of the game state that a replay compares: an object's active flag, a part of its pose or
/// a component's field ("/Player position", "/Player PlayerController.health"), or a value of the
/// world ("world timeScale", "saved Coins"). `value` is filled only when a report needs it.
struct StateEntry {
    std::string key;
    std::uint32_t hash = 0;
    std::string value;
};

}  // namespace horde
