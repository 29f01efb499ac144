#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/ui/UiActionObserver.h"

namespace horde {

/// Where a world's UiDrivers report the actions they are asked for: `world.GetSystem<UiActionRelay>()`.
class UiActionRelay final : public WorldSystem {
public:
    /// Reports every action from now on to `observer` (not owned; nullptr stops).
    void SetObserver(UiActionObserver* newObserver) { observer = newObserver; }
    UiActionObserver* Observer() const { return observer; }

private:
    UiActionObserver* observer = nullptr;
};

}  // namespace horde
