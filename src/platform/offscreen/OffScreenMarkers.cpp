#include "platform/offscreen/OffScreenMarkers.h"

#include <algorithm>

#include "platform/offscreen/OffScreenMarker.h"

namespace horde {

void OffScreenMarkers::Add(OffScreenMarker& marker) {
    if (std::find(markers.begin(), markers.end(), Ref<OffScreenMarker>(marker)) == markers.end()) {
        markers.emplace_back(marker);
    }
}

void OffScreenMarkers::Remove(const OffScreenMarker& marker) {
    // Entries whose marker is gone are dropped on the way.
    std::erase_if(markers, [&marker](const Ref<OffScreenMarker>& entry) {
        const OffScreenMarker* held = entry.Get();
        return held == nullptr || held == &marker;
    });
}

std::vector<OffScreenMarker*> OffScreenMarkers::Active() const {
    std::vector<OffScreenMarker*> active;
    active.reserve(markers.size());
    Active(active);
    return active;
}

void OffScreenMarkers::Active(std::vector<OffScreenMarker*>& out) const {
    out.clear();
    for (const Ref<OffScreenMarker>& entry : markers) {
        if (OffScreenMarker* marker = entry.Get()) {
            out.push_back(marker);
        }
    }
}

}  // namespace horde
