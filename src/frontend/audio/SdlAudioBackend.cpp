/*
 * Runs the mixer behind an SDL output device. Open starts SDL audio, opens the device, gives the
 * mixer the rate obtained and only then unpauses. From there SDL calls Fill on its own thread,
 * while the other methods forward to the same mixer under the same lock.
 */
#include "frontend/audio/SdlAudioBackend.h"

#include <span>

#include <fmt/format.h>

namespace horde {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("no audio output: {}", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // 512 frames at 48000 Hz are about 10.7 ms of sound per callback.
    wanted.samples = 512;
    wanted.callback = &SdlAudioBackend::Fill;
    SDL_AudioSpec obtained{};
    // The device may pick its own rate; the mixer then resamples to it.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(sampleRate));
    // SDL keeps this raw pointer for Fill; the object is on the heap, so returning the unique_ptr
    // does not move it.
    wanted.userdata = backend.get();
    backend->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (backend->device == 0) {
        error = fmt::format("no audio output device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so Fill does not run until the mixer has its final rate.
    backend->mixer = AudioMixer(obtained.freq);
    SDL_PauseAudioDevice(backend->device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device ends the callbacks before the lock and mixer they use are destroyed.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(float));
    // Held for the whole render, so a change from another thread lands between two buffers.
    const std::lock_guard guard(backend.lock);
    backend.mixer.Render(out);
}

void SdlAudioBackend::Play(AudioVoiceId id, const AudioVoice& voice) {
    const std::lock_guard guard(lock);
    mixer.Play(id, voice);
}

void SdlAudioBackend::Update(AudioVoiceId id, const AudioVoice& voice) {
    const std::lock_guard guard(lock);
    mixer.Update(id, voice);
}

void SdlAudioBackend::Stop(AudioVoiceId id) {
    const std::lock_guard guard(lock);
    mixer.Stop(id);
}

void SdlAudioBackend::SetListenerVolume(float volume) {
    const std::lock_guard guard(lock);
    mixer.SetListenerVolume(volume);
}

void SdlAudioBackend::SetListenerPose(glm::vec3 position, glm::quat rotation) {
    const std::lock_guard guard(lock);
    mixer.SetListenerPose(position, rotation);
}

}  // namespace horde
