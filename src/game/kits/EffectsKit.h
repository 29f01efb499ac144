#pragma once

// The particle effects pack as the game uses it: a ParticleEffect switches its own object off (it is
// not destroyed) once its particles have finished, and plays again each time the object is activated,
// so the match can pool kill effects; `positionOffset` is added to the kill position.

#include "platform/fx/ParticleEffect.h"
