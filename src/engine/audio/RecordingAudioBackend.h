#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace horde {

/// Records what the audio system asks for, so tests can assert on what played, how and where.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Played {
        AudioVoiceId id = 0;
        AudioVoice voice;  ///< as it was started
    };

    void Play(AudioVoiceId id, const AudioVoice& voice) override;
    void Update(AudioVoiceId id, const AudioVoice& voice) override;
    void Stop(AudioVoiceId id) override;
    void SetListenerVolume(float volume) override { listenerVolume = volume; }
    void SetListenerPose(glm::vec3 position, glm::quat rotation) override;

    /// Every start, in order.
    const std::vector<Played>& Plays() const { return plays; }
    /// The clip names of every start, in order.
    std::vector<std::string> PlayedClips() const;
    /// Voices started and not stopped, with their latest settings.
    const std::map<AudioVoiceId, AudioVoice>& Sounding() const { return sounding; }
    float ListenerVolume() const { return listenerVolume; }
    glm::vec3 ListenerPosition() const { return listenerPosition; }

private:
    std::vector<Played> plays;
    std::map<AudioVoiceId, AudioVoice> sounding;
    float listenerVolume = 1.0f;
    glm::vec3 listenerPosition{0.0f};
};

}  // namespace horde
