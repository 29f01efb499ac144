#pragma once

namespace horde {

class BRS_ChangeCircle;
class World;

/// The staged zone being played: the first active, enabled BRS_ChangeCircle of the active scene, in
/// scene order; nullptr when the match has none.
class ActiveZone {
public:
    static BRS_ChangeCircle* Find(World& world);
};

}  // namespace horde
