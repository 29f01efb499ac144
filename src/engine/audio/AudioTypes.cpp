/*
 * Enters the two audio component classes in the global type registry, each under its own class
 * name as text.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde {

void AudioTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace horde
