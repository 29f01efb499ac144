#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "frontend/audio/AudioMixer.h"

namespace horde {

/// Plays the audio system's voices on the default output device through SDL: the main thread tells the
/// mixer what plays, SDL's audio thread asks it for samples, and a lock keeps the two apart.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int sampleRate = 48000;

    /// The backend, or nothing with `error` saying why no device could be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    void Play(AudioVoiceId id, const AudioVoice& voice) override;
    void Update(AudioVoiceId id, const AudioVoice& voice) override;
    void Stop(AudioVoiceId id) override;
    void SetListenerVolume(float volume) override;
    void SetListenerPose(glm::vec3 position, glm::quat rotation) override;

private:
    explicit SdlAudioBackend(int rate) : mixer(rate) {}
    static void Fill(void* self, Uint8* stream, int bytes);

    std::mutex lock;
    AudioMixer mixer;
    SDL_AudioDeviceID device = 0;
};

}  // namespace horde
