#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace horde {

class BRS_ChangeCircle;
class World;

/// The staged zone being played: the first active, enabled BRS_ChangeCircle of the active scene, in
/// scene order; nullptr when the match has none. The scene is searched again only when the zone found
/// stopped being active and enabled, or when some component became so since the last search.
class ActiveZone {
public:
    BRS_ChangeCircle* Find(World& world);

private:
    static BRS_ChangeCircle* Search(World& world);

    Ref<BRS_ChangeCircle> found;
    std::uint64_t searchedAt = 0;
    bool searched = false;
};

}  // namespace horde
