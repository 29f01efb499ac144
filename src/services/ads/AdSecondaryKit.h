#pragma once

#include <string>

#include "services/ads/AdEnumNames.h"  // AdEnumName: the names of its errors, for messages
#include "services/ads/SecondaryAdListener.h"

namespace horde {

/// What the game requires of the secondary ad network. Every listener call reaches the game on the
/// main thread.
class AdSecondaryKit {
public:
    virtual ~AdSecondaryKit() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            const SecondaryAdListener& listener) = 0;
    virtual void Load(const std::string& placement, const SecondaryAdListener& listener) = 0;
    virtual void Show(const std::string& placement, const SecondaryAdListener& listener) = 0;
};

}  // namespace horde
