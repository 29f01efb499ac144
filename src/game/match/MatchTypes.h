#pragma once

namespace horde {

/// Registers the match control's component types (GameManager, ZombieDead); safe to call repeatedly.
class MatchTypes {
public:
    static void Register();
};

}  // namespace horde
