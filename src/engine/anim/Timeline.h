#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/PolylinePath.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/SequenceHandle.h"

namespace horde {

class GameObject;
class Reflector;

/// A cinematic that plays for `duration` seconds while its object is active: it starts when the
/// object becomes active (with `playOnAwake`) and stops when the object is deactivated. While playing
/// it may carry `target` (a camera or any object) along `path`, world points travelled at constant
/// speed from the first at the start to the last at the end, turned to face `lookAt` when set. At the
/// end the target rests on the last point. Time is scaled unless `ignoreTimeScale` is set; time
/// counts from the frame after Play.
class Timeline final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Plays from the start (again, if it was playing). Refused with a log line while the object is
    /// inactive.
    void Play();
    /// Stops where it is; the target stays where the timeline left it.
    void Stop();
    bool IsPlaying() const { return playback.playing; }
    /// Seconds since the start, up to `duration`.
    float GetTime() const { return playback.time; }

    void OnEnable() override;
    void OnDisable() override;

    float duration = 1.0f;
    bool playOnAwake = true;
    bool ignoreTimeScale = false;
    Ref<GameObject> target;
    std::vector<glm::vec3> path;
    Ref<GameObject> lookAt;

private:
    Sequence Run();
    /// Poses the target for the current time.
    void Apply() const;

    // Playback is per instance: a copy starts stopped.
    struct Playback {
        Playback() = default;
        Playback(const Playback& /*other*/) {}
        Playback& operator=(const Playback&) = delete;
        SequenceHandle sequence;
        PolylinePath route;  ///< `path` as it was when play began
        float time = 0.0f;
        bool playing = false;
    };
    Playback playback;
};

}  // namespace horde
