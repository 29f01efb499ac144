/*
 * Keeps the list of playing sounds and tells a replaceable backend about them. PlayClipAtPoint and
 * Play each build a Playing record and hand it to Start, which gives it an id, passes it to the
 * backend and notifies the observers. Update then walks the list once per call: Refresh copies
 * changed source settings to the backend, Advance moves the clock, and a sound that fails either
 * step is dropped and stopped. The clock pointer is set by In, and until then Update does nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace horde {
namespace {

// Float clip lengths and frame times do not add up exactly; a sound this close to its end has ended.
constexpr double endTolerance = 1e-6;

}  // namespace

AudioSystem::AudioSystem() : backend(std::make_unique<SilentAudioBackend>()) {
    playing.reserve(64);  // room for a busy fight's sounds, so that the first shots do not allocate
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::In(World& world) {
    AudioSystem& system = world.GetSystem<AudioSystem>();
    system.time = &world.time;
    return system;
}

AudioSystem& AudioSystem::Current() {
    return In(World::Current());
}

// A null backend falls back to the silent one, so the pointer is never null. Ids carry over, so
// callers can go on using those they hold. Clearing listenerPoseSent makes the next Update send
// the pose even if the listener has not moved.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> newBackend) {
    for (const Playing& sound : playing) {
        backend->Stop(sound.id);
    }
    backend = newBackend ? std::move(newBackend) : std::make_unique<SilentAudioBackend>();
    backend->SetListenerVolume(listenerVolume);
    listenerPoseSent = false;
    for (const Playing& sound : playing) {
        backend->Play(sound.id, sound.sent);
    }
}

void AudioSystem::SetListenerVolume(float volume) {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(volume)) {
        Log::Error("AudioListener volume NaN refused; the volume stays {}", listenerVolume);
        return;
    }
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    backend->SetListenerVolume(listenerVolume);
}

AudioVoiceId AudioSystem::PlayClipAtPoint(std::string_view clip, glm::vec3 position, AudioVoice settings) {
    std::shared_ptr<const AudioClip> found = clips.Find(clip);
    if (found == nullptr) {
        Log::Error("PlayClipAtPoint: no clip named \"{}\" in the clip library", clip);
        return 0;
    }
    settings.clip = std::move(found);
    settings.position = position;
    settings.loop = false;
    Playing sound;
    // The sign of the pitch is dropped because the clock only runs forwards: a pitch of -2 gives a
    // rate of 2, so a 3 s clip ends after 1.5 s.
    sound.rate = std::abs(settings.pitch);
    sound.sent = std::move(settings);
    return Start(std::move(sound));
}

AudioVoiceId AudioSystem::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip) {
    Playing sound;
    sound.sent = source.Voice();
    sound.sent.clip = std::move(clip);
    sound.source = Ref<AudioSource>(source);
    sound.hasSource = true;
    sound.followsTimeScale = !source.ignoreTimeScale;
    sound.rate = std::abs(source.pitch);
    return Start(std::move(sound));
}

AudioVoiceId AudioSystem::Start(Playing sound) {
    // Incremented before use, so the first id is 1 and 0 stays free to mean that nothing was
    // started.
    sound.id = ++lastId;
    sound.startFrame = time ? time->frameCount : 0;
    backend->Play(sound.id, sound.sent);
    playing.push_back(std::move(sound));
    const Playing& started = playing.back();
    for (const auto& [token, observer] : playObservers) {
        observer(started.sent);
    }
    return started.id;
}

int AudioSystem::AddPlayObserver(PlayObserver observer) {
    playObservers.emplace_back(++lastObserverToken, std::move(observer));
    return lastObserverToken;
}

void AudioSystem::RemovePlayObserver(int token) {
    std::erase_if(playObservers, [token](const auto& entry) { return entry.first == token; });
}

void AudioSystem::Stop(AudioVoiceId id) {
    auto it =
        std::find_if(playing.begin(), playing.end(), [id](const Playing& sound) { return sound.id == id; });
    if (it != playing.end()) {
        playing.erase(it);
        backend->Stop(id);
    }
}

float AudioSystem::PlaybackTime(AudioVoiceId id) const {
    const Playing* sound = Find(id);
    return sound ? static_cast<float>(sound->position) : 0.0f;
}

const AudioSystem::Playing* AudioSystem::Find(AudioVoiceId id) const {
    auto it =
        std::find_if(playing.begin(), playing.end(), [id](const Playing& sound) { return sound.id == id; });
    return it == playing.end() ? nullptr : &*it;
}

void AudioSystem::AddListener(AudioListener& listener) {
    listeners.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners, [&listener](const Ref<AudioListener>& ref) { return ref.Get() == &listener; });
}

void AudioSystem::Update() {
    if (time == nullptr) {
        return;  // nothing was ever played through In()
    }
    // The index moves on only when a sound is kept: erasing entry 1 of 3 shifts the last one into
    // slot 1, which must be looked at next.
    for (std::size_t i = 0; i < playing.size();) {
        Playing& sound = playing[i];
        if (Refresh(sound) && Advance(sound)) {
            ++i;
            continue;
        }
        const AudioVoiceId ended = sound.id;
        playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
        backend->Stop(ended);
    }
    SendListenerPose();
}

bool AudioSystem::Refresh(Playing& sound) {
    // An empty reference alone could mean a sound played at a point or a source since destroyed;
    // the flag tells them apart, and only the second ends the sound.
    if (!sound.hasSource) {
        return true;
    }
    const AudioSource* source = sound.source.Get();
    if (source == nullptr) {
        return false;
    }
    AudioVoice now = source->Voice();
    // The clip it started with is kept, so giving the source another clip does not change a sound
    // already playing, and the comparison below sees only changed settings.
    now.clip = sound.sent.clip;
    sound.rate = std::abs(source->pitch);
    if (!(now == sound.sent)) {
        sound.sent = std::move(now);
        backend->Update(sound.id, sound.sent);
    }
    return true;
}

bool AudioSystem::Advance(Playing& sound) const {
    if (sound.startFrame == time->frameCount) {
        return true;  // started during this frame: its time counts from the next one
    }
    const float elapsed = sound.followsTimeScale ? time->deltaTime : time->unscaledDeltaTime;
    sound.position += static_cast<double>(elapsed) * sound.rate;
    // A missing or zero-length clip ends on its first counted frame, even when looping; the length
    // check below also keeps fmod from dividing by zero.
    const double length = sound.sent.clip ? sound.sent.clip->Length() : 0.0;
    if (sound.position + endTolerance < length) {
        return true;
    }
    if (sound.sent.loop && length > 0.0) {
        // Keeps the overshoot so that loops do not drift: 2.3 s into a 2 s clip becomes 0.3 s.
        sound.position = std::fmod(sound.position, length);
        return true;
    }
    return false;
}

void AudioSystem::SendListenerPose() {
    // The first active listener in the order they were added wins, and later ones are ignored.
    // With none active, nothing is sent.
    for (const Ref<AudioListener>& ref : listeners) {
        const AudioListener* listener = ref.Get();
        if (listener == nullptr || !listener->IsActiveAndEnabled()) {
            continue;
        }
        const glm::vec3 position = listener->transform().GetPosition();
        const glm::quat rotation = listener->transform().GetRotation();
        if (!listenerPoseSent || position != sentListenerPosition || rotation != sentListenerRotation) {
            backend->SetListenerPose(position, rotation);
            sentListenerPosition = position;
            sentListenerRotation = rotation;
            listenerPoseSent = true;
        }
        return;
    }
}

}  // namespace horde
