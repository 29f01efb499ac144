/*
 * Holds one shared set of hooks, made on first use.
 */
#include "platform/player/PlayerKitHooks.h"

namespace horde {

PlayerKitHooks& PlayerKitHooks::Get() {
    static PlayerKitHooks hooks;
    return hooks;
}

void PlayerKitHooks::Reset() {
    *this = PlayerKitHooks();
}

}  // namespace horde
