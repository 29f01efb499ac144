#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace horde {

class OffScreenArrows;
class OffScreenMarker;

/// The active off-screen markers of a world (`world.GetSystem<OffScreenMarkers>()`), in the order they
/// became active, for the window to draw their arrows while the interface shows them (Shown).
class OffScreenMarkers final : public WorldSystem {
public:
    void Add(OffScreenMarker& marker);
    void Remove(const OffScreenMarker& marker);
    void AddShowing(OffScreenArrows& arrows);
    void RemoveShowing(const OffScreenArrows& arrows);
    /// Whether the arrows are to be drawn: an OffScreenArrows is active and enabled.
    bool Shown() const;
    /// Valid for this frame.
    std::vector<OffScreenMarker*> Active() const;
    /// The same into `out` (cleared first), which keeps its capacity from frame to frame.
    void Active(std::vector<OffScreenMarker*>& out) const;

private:
    std::vector<Ref<OffScreenMarker>> markers;
    std::vector<Ref<OffScreenArrows>> showing;
};

}  // namespace horde
