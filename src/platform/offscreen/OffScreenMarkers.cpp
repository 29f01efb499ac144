/*
 * Keeps two lists of references, one of markers and one of the components that let arrows show,
 * filled and emptied as those are enabled and disabled. Adding skips an entry already listed, and
 * removing also sweeps out references that resolve to null. Readers skip such references too,
 * since one can linger until the next removal.
 */
#include "platform/offscreen/OffScreenMarkers.h"

#include <algorithm>

#include "platform/offscreen/OffScreenArrows.h"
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

void OffScreenMarkers::AddShowing(OffScreenArrows& arrows) {
    if (std::find(showing.begin(), showing.end(), Ref<OffScreenArrows>(arrows)) == showing.end()) {
        showing.emplace_back(arrows);
    }
}

void OffScreenMarkers::RemoveShowing(const OffScreenArrows& arrows) {
    std::erase_if(showing, [&arrows](const Ref<OffScreenArrows>& entry) {
        const OffScreenArrows* held = entry.Get();
        return held == nullptr || held == &arrows;
    });
}

bool OffScreenMarkers::Shown() const {
    // A non-empty list is not enough, as its references may all have gone null.
    return std::any_of(showing.begin(), showing.end(),
                       [](const Ref<OffScreenArrows>& entry) { return entry.Get() != nullptr; });
}

std::vector<OffScreenMarker*> OffScreenMarkers::Active() const {
    std::vector<OffScreenMarker*> active;
    // Counts dead references as well, so the fill below never has to grow the vector.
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
