#pragma once

#include <vector>

#include "game/killcam/TrackPathController.h"

namespace horde {

/// A track placed around the kill-cam target. It is clear when nothing on an excluded layer overlaps
/// its box, placed at the target (the box's centre offset added unrotated) and turned by the
/// orientation of the test. A blocked track logs the blocking object's name and "not free".
///
/// Designer notes: each entry of `excludedMasks` is compared with the layer number of the objects in
/// the box, so write layer numbers (9 for layer 9), not bit masks.
class EnemyTrackPathController final : public TrackPathController {
public:
    static void Reflect(Reflector& r);

    bool CheckIfPathISClear(Transform& target, float distance, glm::quat orientation) override;

    std::vector<int> excludedMasks;

private:
    bool Excludes(int layer) const;
};

}  // namespace horde
