/*
 * Sums voices into a stereo float buffer, with gains worked out ahead of the mixing. Play, Update
 * and SetListenerPose store left and right gains in each voice they touch, so the per-sample loop
 * only multiplies. Render clears the buffer, lets Mix add each voice and advance its cursor, then
 * applies the listener volume and clips the sum. Whatever changes a voice's settings or the
 * listener's pose must therefore refresh the gains too.
 */
#include "frontend/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace horde {

AudioMixer::AudioMixer(int rate) : outputRate(std::max(rate, 1)) {
    voices.reserve(maxVoices);
}

// Stopping the id first restarts a voice that already plays and keeps ids unique. New voices go to
// the back, so the one erased at the limit is the oldest.
void AudioMixer::Play(AudioVoiceId id, const AudioVoice& voice) {
    Stop(id);
    if (voices.size() >= maxVoices) {
        voices.erase(voices.begin());
    }
    voices.push_back({id, voice, 0.0, Gains(voice)});
}

void AudioMixer::Update(AudioVoiceId id, const AudioVoice& voice) {
    for (Voice& playing : voices) {
        if (playing.id == id) {
            playing.settings = voice;
            playing.gains = Gains(voice);
        }
    }
}

void AudioMixer::Stop(AudioVoiceId id) {
    std::erase_if(voices, [id](const Voice& voice) { return voice.id == id; });
}

void AudioMixer::SetListenerPose(glm::vec3 position, glm::quat rotation) {
    listenerPosition = position;
    listenerRight = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    for (Voice& voice : voices) {
        voice.gains = Gains(voice.settings);
    }
}

glm::vec2 AudioMixer::Gains(const AudioVoice& voice) const {
    const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    glm::vec2 spatial(1.0f);
    if (blend > 0.0f) {
        const glm::vec3 offset = voice.position - listenerPosition;
        const float distance = glm::length(offset);
        const float nearest = std::max(voice.minDistance, 1e-3f);
        const float farthest = std::max(voice.maxDistance, nearest + 1e-3f);
        float attenuation = 1.0f;
        if (distance >= farthest) {
            attenuation = 0.0f;
        } else if (distance > nearest) {
            // Falls off with the inverse of the distance, eased to silence at the maximum distance.
            attenuation = nearest / distance * (farthest - distance) / (farthest - nearest);
        }
        const float pan =
            distance > 1e-4f ? std::clamp(glm::dot(offset / distance, listenerRight), -1.0f, 1.0f) : 0.0f;
        // Equal power: a sound straight ahead plays at full gain in both ears.
        const float angle = (pan + 1.0f) * std::numbers::pi_v<float> * 0.25f;
        // Straight ahead the angle is pi/4 and both ears get 0.707 * 1.414 = 1; fully right gives
        // 0 and 1.414.
        spatial = glm::vec2(std::cos(angle), std::sin(angle)) * (std::numbers::sqrt2_v<float> * attenuation);
    }
    const float volume = std::clamp(voice.volume, 0.0f, 1.0f);
    return (glm::vec2(1.0f - blend) + spatial * blend) * volume;
}

void AudioMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // The predicate does the mixing: it runs once per voice, and false from Mix drops that voice.
    std::erase_if(voices, [&](Voice& voice) { return !Mix(voice, out); });
    for (float& sample : out) {
        sample = std::clamp(sample * listenerVolume, -1.0f, 1.0f);
    }
}

bool AudioMixer::Mix(Voice& voice, std::span<float> out) const {
    const AudioClip* clip = voice.settings.clip.get();
    if (clip == nullptr) {
        return false;
    }
    const std::vector<float>& samples = clip->Samples();
    const double length = static_cast<double>(samples.size());
    if (samples.empty() || voice.settings.pitch == 0.0f) {
        return true;  // a stand-in plays as silence; pitch 0 holds the sound where it is
    }
    // Clip samples per output frame: a 24000 Hz clip at 48000 Hz and pitch 1 moves by 0.5. The
    // sign of the pitch is ignored.
    const double step = static_cast<double>(clip->SampleRate()) / outputRate * std::abs(voice.settings.pitch);
    for (std::size_t frame = 0; frame + 1 < out.size(); frame += 2) {
        if (voice.cursor >= length) {
            if (!voice.settings.loop) {
                return false;
            }
            // Keeps the fraction past the end: 100.5 in a clip of 100 becomes 0.5.
            voice.cursor = std::fmod(voice.cursor, length);
        }
        const auto index = static_cast<std::size_t>(voice.cursor);
        const float share = static_cast<float>(voice.cursor - static_cast<double>(index));
        // The last sample blends into the first in a loop, otherwise into itself.
        const std::size_t next = index + 1 < samples.size() ? index + 1 : (voice.settings.loop ? 0 : index);
        const float sample = samples[index] + (samples[next] - samples[index]) * share;
        out[frame] += sample * voice.gains.x;
        out[frame + 1] += sample * voice.gains.y;
        voice.cursor += step;
    }
    return voice.settings.loop || voice.cursor < length;
}

}  // namespace horde
