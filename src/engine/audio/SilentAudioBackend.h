#pragma once

#include "engine/audio/AudioBackend.h"

namespace horde {

/// Plays nothing: the backend of headless runs.
class SilentAudioBackend final : public AudioBackend {
public:
    void Play(AudioVoiceId, const AudioVoice&) override {}
    void Update(AudioVoiceId, const AudioVoice&) override {}
    void Stop(AudioVoiceId) override {}
    void SetListenerVolume(float) override {}
    void SetListenerPose(glm::vec3, glm::quat) override {}
};

}  // namespace horde
