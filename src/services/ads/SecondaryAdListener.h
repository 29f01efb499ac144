#pragma once

#include <functional>
#include <string>

#include "platform/ads/SecondaryInitializationError.h"
#include "platform/ads/SecondaryLoadError.h"
#include "platform/ads/SecondaryShowCompletionState.h"
#include "platform/ads/SecondaryShowError.h"

namespace horde {

/// The callbacks of the secondary network. One listener is handed to Initialize, Load and Show; each
/// call reports through the members of its own kind. Members left empty are not called.
struct SecondaryAdListener {
    // Initialize.
    std::function<void()> onInitializationComplete;
    std::function<void(SecondaryInitializationError, const std::string& message)> onInitializationFailed;
    // Load (placement first).
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, SecondaryLoadError, const std::string& message)>
        onFailedToLoad;
    // Show (placement first).
    std::function<void(const std::string& placement)> onShowStart;
    std::function<void(const std::string& placement)> onShowClick;
    std::function<void(const std::string& placement, SecondaryShowError, const std::string& message)>
        onShowFailure;
    std::function<void(const std::string& placement, SecondaryShowCompletionState)> onShowComplete;
};

}  // namespace horde
