#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace horde {

class OffScreenMarker;

/// The active off-screen markers of a world (`world.GetSystem<OffScreenMarkers>()`), in the order they
/// became active, for the window to draw their arrows.
class OffScreenMarkers final : public WorldSystem {
public:
    void Add(OffScreenMarker& marker);
    void Remove(const OffScreenMarker& marker);
    /// Valid for this frame.
    std::vector<OffScreenMarker*> Active() const;
    /// The same into `out` (cleared first), which keeps its capacity from frame to frame.
    void Active(std::vector<OffScreenMarker*>& out) const;

private:
    std::vector<Ref<OffScreenMarker>> markers;
};

}  // namespace horde
