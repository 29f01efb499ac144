#pragma once

namespace horde {

/// Who dealt a hit to an enemy agent. The numbers are part of the damage call's contract.
enum class AttackerKind { Player = 0, AI = 1, OtherTarget = 2 };

}  // namespace horde
