/*
 * Turns a component's settings into voices played by the world's AudioSystem. Play looks up the
 * clip, starts a voice and keeps its id in voiceSlot; Stop, IsPlaying and PlaybackTime work
 * through that id, where 0 means no voice. One-shots take their settings from Voice() but leave
 * the slot alone, so Stop on this source does not reach them through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", &AudioSource::clip);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("loop", &AudioSource::loop);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("spatialBlend", &AudioSource::spatialBlend);
    r.Field("minDistance", &AudioSource::minDistance);
    r.Field("maxDistance", &AudioSource::maxDistance);
    r.Field("ignoreTimeScale", &AudioSource::ignoreTimeScale);
    r.Operation("Play", &AudioSource::Play);
    r.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Error("{}: AudioSource cannot play while it is disabled or its object is inactive",
                   gameObject().Path());
        return;
    }
    // Comes before the clip checks, so a Play refused for an empty or unknown clip still ends the
    // earlier sound.
    Stop();
    if (clip.empty()) {
        Log::Error("{}: AudioSource has no clip to play", gameObject().Path());
        return;
    }
    AudioSystem& system = AudioSystem::In(gameObject().GetWorld());
    std::shared_ptr<const AudioClip> found = system.Clips().Find(clip);
    if (found == nullptr) {
        Log::Error("{}: AudioSource clip \"{}\" is not in the clip library", gameObject().Path(), clip);
        return;
    }
    voiceSlot.id = system.Play(*this, std::move(found));
}

void AudioSource::Stop() {
    if (voiceSlot.id == 0) {
        return;
    }
    // FindSystem may return null, and then there is no voice to stop; the id is cleared either
    // way.
    if (AudioSystem* system = gameObject().GetWorld().FindSystem<AudioSystem>()) {
        system->Stop(voiceSlot.id);
    }
    voiceSlot.id = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = gameObject().GetWorld().FindSystem<AudioSystem>();
    // A nonzero id alone is not enough: nothing here clears it when a voice runs out, so the
    // system is asked as well.
    return voiceSlot.id != 0 && system != nullptr && system->IsPlaying(voiceSlot.id);
}

float AudioSource::PlaybackTime() const {
    const AudioSystem* system = gameObject().GetWorld().FindSystem<AudioSystem>();
    return voiceSlot.id != 0 && system != nullptr ? system->PlaybackTime(voiceSlot.id) : 0.0f;
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Error("{}: AudioSource cannot play while it is disabled or its object is inactive",
                   gameObject().Path());
        return;
    }
    AudioSystem& system = AudioSystem::In(gameObject().GetWorld());
    if (!system.Clips().Contains(clipName)) {
        Log::Error("{}: AudioSource one-shot clip \"{}\" is not in the clip library", gameObject().Path(),
                   clipName);
        return;
    }
    AudioVoice settings = Voice();
    // Voice() has already clamped the source's volume, so a volume of 3 scaled by 0.5 gives 0.5,
    // not 1. The second clamp handles large scales: 0.8 times 2 becomes 1.
    settings.volume = std::clamp(settings.volume * volumeScale, 0.0f, 1.0f);
    system.PlayClipAtPoint(clipName, settings.position, settings);
}

// Needs no source: it plays in the current world, and settings other than volume and blend keep
// AudioVoice's defaults.
void AudioSource::PlayClipAtPoint(std::string_view clipName, glm::vec3 position, float volume) {
    AudioVoice settings;
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    settings.spatialBlend = 1.0f;
    AudioSystem::Current().PlayClipAtPoint(clipName, position, settings);
}

AudioVoice AudioSource::Voice() const {
    AudioVoice voice;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    // Pitch 1.5 at time scale 0.5 gives 0.75, and a time scale of 0 gives 0, which holds the
    // sound. The value is a snapshot, so a later change of time scale shows only in a new call.
    voice.pitch = ignoreTimeScale ? pitch : pitch * gameObject().GetWorld().time.timeScale;
    voice.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    voice.minDistance = minDistance;
    voice.maxDistance = maxDistance;
    voice.loop = loop;
    voice.position = transform().GetPosition();
    return voice;
}

}  // namespace horde
