#pragma once

// The player and weapon kit as the game uses it.
//
// The game calls: PlayerController (health, Heal(amount, false), its WeaponSwitcher, current weapon,
// crosshair, camera objects, RefreshLastHitTime), WeaponSwitcher::SelectWeapon(index, false, false)
// as a timed sequence the caller starts on itself, ExplosiveProp::ApplyDamage, PositionalAudio.
// The kit calls the game back only through PlayerKitHooks, which PlayerKitBinding::Install fills:
// the death routine ends the match as lost, the health readout feeds the health bar, and the look
// controller starts from the match's player rotation.

#include "platform/player/ExplosiveProp.h"
#include "platform/player/HealthReadout.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/PositionalAudio.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponHitHandler.h"
#include "platform/player/WeaponSwitcher.h"
