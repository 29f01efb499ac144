#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class BoxCollider;
class Reflector;
class SmoothTrack;
class Transform;

/// A kill-cam track template: the camera path it offers (`path`) and the room that path needs
/// (`boxCollider`, whose centre and size describe a box around the followed object). Each kind of
/// track decides for itself whether it can be used around a target.
///
/// Designer notes: keep the box collider disabled; it is only read, never part of physics.
class TrackPathController : public Component {
public:
    static void Reflect(Reflector& r);

    /// Whether the path can be used around `target`, turned by `orientation`. `distance` is the
    /// distance of the shot, offered to the test.
    virtual bool CheckIfPathISClear(Transform& target, float distance, glm::quat orientation) = 0;

    Ref<SmoothTrack> path;
    Ref<BoxCollider> boxCollider;

protected:
    TrackPathController() = default;
    TrackPathController(const TrackPathController&) = default;
};

}  // namespace horde
