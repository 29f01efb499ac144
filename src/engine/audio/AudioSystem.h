#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace horde {

class AudioListener;
class AudioSource;
struct Time;
class World;

/// The audio service of a world: its clip library, the global listener volume, the playing sounds and
/// the backend they go to (silent until the window sets its output).
///
/// The system keeps each sound's playing state itself, so a sound ends after its clip's length (divided
/// by its pitch) whatever the backend does: in real time, or in scaled time for sources that follow the
/// time scale (held while it is 0). A sound started during a frame begins to count at the next one.
/// Reach it with In(world) or Current().
class AudioSystem final : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& In(World& world);
    /// The audio system of the current world.
    static AudioSystem& Current();

    AudioClipLibrary& Clips() { return clips; }
    const AudioClipLibrary& Clips() const { return clips; }

    /// Sounds already playing move to the new backend.
    void SetBackend(std::unique_ptr<AudioBackend> newBackend);
    AudioBackend& Backend() const { return *backend; }

    float ListenerVolume() const { return listenerVolume; }
    /// Clamped to 0..1.
    void SetListenerVolume(float volume);

    /// A sound with no source: plays `clip` once, in real time, with `settings` (whose clip and loop
    /// are ignored). Returns 0, with a log line, for an unknown clip.
    AudioVoiceId PlayClipAtPoint(std::string_view clip, glm::vec3 position, AudioVoice settings);

    /// Starts a source's clip; the source's settings are read again each frame while it plays.
    AudioVoiceId Play(AudioSource& source, std::shared_ptr<const AudioClip> clip);
    void Stop(AudioVoiceId id);
    bool IsPlaying(AudioVoiceId id) const { return Find(id) != nullptr; }
    /// Seconds into the clip (0 when the voice is not playing).
    float PlaybackTime(AudioVoiceId id) const;
    std::size_t PlayingCount() const { return playing.size(); }

    /// Told of every sound that starts, with its voice (clip, volume, position); for captions. Returns
    /// the token that removes it.
    using PlayObserver = std::function<void(const AudioVoice&)>;
    int AddPlayObserver(PlayObserver observer);
    void RemovePlayObserver(int token);

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    /// Advances the playing sounds, ends those that are over and passes changes to the backend.
    void Update() override;

private:
    struct Playing {
        AudioVoiceId id = 0;
        AudioVoice sent;
        Ref<AudioSource> source;
        bool hasSource = false;  ///< false for sounds played at a point
        bool followsTimeScale = false;
        float rate = 1.0f;      ///< clip seconds per second of the voice's clock
        double position = 0.0;  ///< seconds into the clip
        std::uint64_t startFrame = 0;
    };

    AudioVoiceId Start(Playing sound);
    /// Reads a source's settings again; false when the source is gone.
    bool Refresh(Playing& sound);
    const Playing* Find(AudioVoiceId id) const;
    /// Advances one sound by this frame's time; false when it has ended.
    bool Advance(Playing& sound) const;
    void SendListenerPose();

    AudioClipLibrary clips;
    std::unique_ptr<AudioBackend> backend;
    float listenerVolume = 1.0f;
    std::vector<Playing> playing;
    std::vector<Ref<AudioListener>> listeners;
    glm::vec3 sentListenerPosition{0.0f};
    glm::quat sentListenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool listenerPoseSent = false;
    const Time* time = nullptr;  ///< the owning world's clock, known from In()
    AudioVoiceId lastId = 0;
    std::vector<std::pair<int, PlayObserver>> playObservers;
    int lastObserverToken = 0;
};

}  // namespace horde
