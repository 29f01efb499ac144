/*
 * Binds the engine's component classes to the name strings they are known by in the global
 * TypeRegistry. One call to Register runs straight through physics, UI, audio, animation and
 * rendering, and keeps no state of its own. Where a class has a registered base, the base is given
 * as the second template argument, and its own entry comes first.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace horde {

void EngineTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Transform>("Transform");
    // Physics.
    registry.Register<Collider>("Collider");
    // The second argument records that a BoxCollider is a Collider. Collider has no include of its
    // own here; its declaration arrives through the collider headers.
    registry.Register<BoxCollider, Collider>("BoxCollider");
    registry.Register<SphereCollider, Collider>("SphereCollider");
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterMover>("CharacterMover");
    // UI.
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
    registry.Register<Selectable>("Selectable");
    // Selectable is entered one line earlier, ahead of the four controls that name it as their
    // base.
    registry.Register<Button, Selectable>("Button");
    registry.Register<Toggle, Selectable>("Toggle");
    registry.Register<Slider, Selectable>("Slider");
    registry.Register<InputField, Selectable>("InputField");
    registry.Register<DragArea>("DragArea");
    // Audio.
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    // Animation.
    registry.Register<Animator>("Animator");
    // The Animator and Timeline pairs also stand in AnimTypes::Register, so a changed name has to
    // be changed in both places.
    registry.Register<Timeline>("Timeline");
    // Rendering.
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<Light>("Light");
}

}  // namespace horde
