#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace horde {

/// The clips a world can play, by name. Components name their clips ("clip": "victory" in a scene
/// file); the library resolves the names when a sound starts.
class AudioClipLibrary {
public:
    /// Adds a clip, replacing one of the same name (voices already playing keep the old one).
    void Add(AudioClip clip);
    /// The clip of this name, or nullptr.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    /// The clip's length in seconds, or 0 for an unknown name.
    float Length(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

}  // namespace horde
