/*
 * Enters the button component in the global type registry under its class name.
 */
#include "platform/uikit/UiKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/uikit/FrameworkButton.h"

namespace horde {

void UiKitTypes::Register() {
    TypeRegistry::Global().Register<FrameworkButton>("FrameworkButton");
}

}  // namespace horde
