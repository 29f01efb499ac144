#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// Plays a clip of the world's clip library from this object's position. A source plays in real time
/// by default, as sound does; with `ignoreTimeScale` cleared it follows the time scale (slower in slow
/// motion, held while the game is paused). Disabling the source or deactivating its object stops it.
class AudioSource final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Plays `clip` from its start (again, if it was playing). An empty or unknown clip name is refused
    /// with a log line naming this object.
    void Play();
    void Stop();
    /// Until the clip's length (divided by the pitch) has passed on this source's clock; always while
    /// a looping source plays.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float PlaybackTime() const;
    /// Plays another clip once, over whatever this source plays, at its position and settings, with
    /// the volume scaled by `volumeScale`.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);

    /// Plays a clip once at a point in the current world, fully positional, in real time.
    static void PlayClipAtPoint(std::string_view clipName, glm::vec3 position, float volume = 1.0f);

    /// The sound this source makes now: its clip, clamped volume, pitch (times the time scale when it
    /// follows it), distances and world position.
    AudioVoice Voice() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Name of a clip in the world's library.
    std::string clip;
    /// Plays each time the source becomes active and enabled.
    bool playOnAwake = false;
    bool loop = false;
    /// 0 to 1; values outside are clamped when played.
    float volume = 1.0f;
    /// Playback speed and length factor; its magnitude is used, and 0 holds the sound.
    float pitch = 1.0f;
    /// 0 flat (2D) to 1 fully positional (3D).
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// True: plays in real time. False: follows the time scale.
    bool ignoreTimeScale = true;

private:
    // Which voice plays is per instance: a copy starts silent.
    struct VoiceSlot {
        VoiceSlot() = default;
        VoiceSlot(const VoiceSlot& /*other*/) {}
        VoiceSlot& operator=(const VoiceSlot&) = delete;
        AudioVoiceId id = 0;
    };
    VoiceSlot voiceSlot;
};

}  // namespace horde
