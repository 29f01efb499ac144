/*
 * Numbers component classes from one shared counter, starting at 1.
 */
#include "engine/core/ComponentTypeId.h"

namespace horde {

std::uint32_t ComponentTypeId::Next() {
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace horde
