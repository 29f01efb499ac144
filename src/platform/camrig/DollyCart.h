#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Reflector;
class SmoothTrack;
class VirtualCamera;

/// A cart that rides a SmoothTrack by itself: each frame it advances `speed` distance units per
/// second of scaled time along `track` and stops at either end. Its object is placed on the path and
/// turned along it; a VirtualCamera on the object or a child rides with it.
///
/// Designer notes: the cart keeps its own pose while it has no track. Carts register with the world's
/// DollyCartRegistry, so that a CameraBrain can tell which was created last.
class DollyCart final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Puts the object where `position` lies on the track now (the track may have moved since).
    void Place();
    /// The first VirtualCamera on the object or its active children, when it is enabled; else nullptr.
    VirtualCamera* LiveCamera() const;

    Ref<SmoothTrack> track;
    /// Distance units along the track per second of scaled time; negative rides backwards.
    float speed = 0.0f;
    /// Distance from the start of the track.
    float position = 0.0f;

private:
    mutable Ref<VirtualCamera> camera;
};

}  // namespace horde
