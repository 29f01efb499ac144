/*
 * Moves a target along a path over time. Play resets the playback state, poses the target at the
 * start and launches the Run sequence, which advances the time once a frame and calls Apply. Stop
 * ends that sequence early, and OnDisable goes through it.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void Timeline::Reflect(Reflector& r) {
    r.Field("duration", &Timeline::duration);
    r.Field("playOnAwake", &Timeline::playOnAwake);
    r.Field("ignoreTimeScale", &Timeline::ignoreTimeScale);
    r.Field("target", &Timeline::target);
    r.Field("path", &Timeline::path);
    r.Field("lookAt", &Timeline::lookAt);
    r.Operation("Play", &Timeline::Play);
    r.Operation("Stop", &Timeline::Stop);
}

void Timeline::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void Timeline::OnDisable() {
    Stop();
}

void Timeline::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Error("{}: Timeline cannot play while it is disabled or its object is inactive",
                   gameObject().Path());
        return;
    }
    // Ends a run still in progress, so two sequences never advance the same playback time.
    Stop();
    playback.route = PolylinePath(path);
    playback.time = 0.0f;
    if (duration <= 0.0f) {
        Apply();  // nothing to wait for: the target goes straight to the end
        return;
    }
    playback.playing = true;
    Apply();
    playback.sequence = StartSequence(Run());
}

void Timeline::Stop() {
    if (playback.playing) {
        StopSequence(playback.sequence);
    }
    playback.sequence = {};
    playback.playing = false;
}

Sequence Timeline::Run() {
    const Time& clock = gameObject().GetWorld().time;
    while (playback.time < duration) {
        // Waiting before reading the clock keeps the frame in which Play was called out of the
        // elapsed time.
        co_await NextFrame();
        const float elapsed = ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
        // With duration 2, time 1.95 and a 0.1 s frame this gives 2, not 2.05, so the last Apply
        // uses a fraction of exactly 1.
        playback.time = std::min(duration, playback.time + elapsed);
        Apply();
    }
    // Cleared at the natural end too, so a later Stop does not try to stop a finished sequence.
    playback.playing = false;
    playback.sequence = {};
}

void Timeline::Apply() const {
    GameObject* moved = target.Get();
    if (moved == nullptr) {
        return;
    }
    if (!playback.route.IsEmpty()) {
        // A duration of 0 would divide by zero; 1 puts the target on the last point.
        const float fraction = duration > 0.0f ? playback.time / duration : 1.0f;
        moved->transform().SetPosition(playback.route.PointAt(fraction));
    }
    // Runs after the move, because the direction to the focus depends on the new position. It also
    // applies when the path is empty.
    if (const GameObject* focus = lookAt.Get()) {
        moved->transform().LookAt(focus->transform().GetPosition());
    }
}

}  // namespace horde
