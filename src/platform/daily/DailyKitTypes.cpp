/*
 * Enters DailyRewardKit in the global type registry under its own name.
 */
#include "platform/daily/DailyKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/daily/DailyRewardKit.h"

namespace horde {

void DailyKitTypes::Register() {
    TypeRegistry::Global().Register<DailyRewardKit>("DailyRewardKit");
}

}  // namespace horde
