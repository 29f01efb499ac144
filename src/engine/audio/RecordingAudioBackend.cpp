/*
 * Keeps two records: a log of starts that only grows, and a map of the voices now sounding, which
 * Update overwrites and Stop shrinks.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace horde {

void RecordingAudioBackend::Play(AudioVoiceId id, const AudioVoice& voice) {
    plays.push_back({id, voice});
    sounding[id] = voice;
}

void RecordingAudioBackend::Update(AudioVoiceId id, const AudioVoice& voice) {
    if (auto it = sounding.find(id); it != sounding.end()) {
        it->second = voice;
    }
}

void RecordingAudioBackend::Stop(AudioVoiceId id) {
    sounding.erase(id);
}

void RecordingAudioBackend::SetListenerPose(glm::vec3 position, glm::quat /*rotation*/) {
    listenerPosition = position;
}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
    std::vector<std::string> names;
    names.reserve(plays.size());
    for (const Played& played : plays) {
        // A voice without a clip adds an empty name, so indices still match those of Plays().
        names.push_back(played.voice.clip ? played.voice.clip->Name() : std::string());
    }
    return names;
}

}  // namespace horde
