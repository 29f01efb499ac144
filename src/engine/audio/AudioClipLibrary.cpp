/*
 * Stores clips under their own names and shares them read-only.
 */
#include "engine/audio/AudioClipLibrary.h"

namespace horde {

void AudioClipLibrary::Add(AudioClip clip) {
    // Copied first, because the assignment below evaluates its right side, which moves clip away,
    // before the subscript.
    std::string name = clip.Name();
    clips[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

float AudioClipLibrary::Length(std::string_view name) const {
    auto clip = Find(name);
    return clip ? clip->Length() : 0.0f;
}

}  // namespace horde
