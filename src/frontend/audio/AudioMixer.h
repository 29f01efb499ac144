#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioVoice.h"

namespace horde {

/// Mixes the playing voices into interleaved stereo: each voice's clip resampled to the output rate at
/// its pitch, times its volume and the listener volume, and for positional voices (by their spatial
/// blend) faded with distance between the minimum and maximum distance and panned by where they are
/// left or right of the listener. Knows no device: the SDL backend feeds it, tests render into buffers.
/// Not thread-safe; its owner locks.
class AudioMixer {
public:
    /// Voices beyond this replace the oldest one.
    static constexpr std::size_t maxVoices = 64;

    explicit AudioMixer(int outputRate);

    /// Starts `voice` from its clip's beginning.
    void Play(AudioVoiceId id, const AudioVoice& voice);
    /// New settings for a playing voice, which goes on from where it is.
    void Update(AudioVoiceId id, const AudioVoice& voice);
    void Stop(AudioVoiceId id);
    void SetListenerVolume(float volume) { listenerVolume = volume; }
    void SetListenerPose(glm::vec3 position, glm::quat rotation);

    /// Writes `out.size() / 2` stereo frames (left, right, left, ...) over `out`. Voices that reach the
    /// end of a clip that does not loop are dropped.
    void Render(std::span<float> out);

    std::size_t VoiceCount() const { return voices.size(); }
    int OutputRate() const { return outputRate; }
    /// Left and right gains of `voice` as the listener hears it now, before the listener volume.
    glm::vec2 Gains(const AudioVoice& voice) const;

private:
    struct Voice {
        AudioVoiceId id = 0;
        AudioVoice settings;
        double cursor = 0.0;  ///< position in clip samples
        glm::vec2 gains{1.0f};
    };

    /// Mixes one voice into `out`; false when it has ended.
    bool Mix(Voice& voice, std::span<float> out) const;

    int outputRate;
    std::vector<Voice> voices;
    float listenerVolume = 1.0f;
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerRight{1.0f, 0.0f, 0.0f};
};

}  // namespace horde
