#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void AudioListener::Reflect(Reflector&) {
    // The listener has no settings; the global volume belongs to the world, not to a component.
}

float AudioListener::GetVolume() {
    return AudioSystem::Current().ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Current().SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
    AudioSystem::In(gameObject().GetWorld()).AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = gameObject().GetWorld().FindSystem<AudioSystem>()) {
        system->RemoveListener(*this);
    }
}

}  // namespace horde
