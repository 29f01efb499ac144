/*
 * Checks the arguments of a one-shot sound, packs them into voice settings and hands them to the
 * current audio system, whose voice id it returns.
 */
#include "platform/player/PositionalAudio.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace horde {

AudioVoiceId PositionalAudio::PlayClipAt(std::string_view clip, glm::vec3 position, float volume,
                                         float spatialBlend, float pitch, float minDistance,
                                         float maxDistance) {
    if (clip.empty()) {
        Log::Warning("PositionalAudio: no clip named for the sound at ({}, {}, {}); nothing played",
                     position.x, position.y, position.z);
        return 0;
    }
    // The negated comparisons also refuse distances that are NaN; equal distances pass.
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance)) {
        Log::Warning(
            "PositionalAudio: clip \"{}\" refused: distances {} to {} must run from 0 or more upwards", clip,
            minDistance, maxDistance);
        return 0;
    }
    AudioVoice settings;
    // Volume and blend are pulled into range, so a volume of 1.5 plays as 1, while the pitch is
    // passed on as given.
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    settings.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    settings.pitch = pitch;
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    settings.position = position;
    return AudioSystem::Current().PlayClipAtPoint(clip, position, settings);
}

}  // namespace horde
