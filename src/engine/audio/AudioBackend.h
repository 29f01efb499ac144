#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioVoice.h"

namespace horde {

/// Where the audio system's sounds go: the window's audio output, a recorder for tests, or nowhere.
/// The audio system decides when sounds start and end; a backend only renders them. Calls come from
/// the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Play(AudioVoiceId id, const AudioVoice& voice) = 0;
    /// A playing voice's settings or position changed.
    virtual void Update(AudioVoiceId id, const AudioVoice& voice) = 0;
    /// The voice ended or was stopped; ids the backend no longer plays are ignored.
    virtual void Stop(AudioVoiceId id) = 0;
    /// The global listener volume, 0 to 1, applied on top of every voice's volume.
    virtual void SetListenerVolume(float volume) = 0;
    /// Where positional voices are heard from.
    virtual void SetListenerPose(glm::vec3 position, glm::quat rotation) = 0;
};

}  // namespace horde
