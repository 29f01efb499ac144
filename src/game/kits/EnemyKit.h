#pragma once

// The enemy AI kit as the game uses it.
//
// The game calls: EnemyAgent::Damage, Freeze, IsDead and CurrentFaction. The agent reaches the game
// only through its death event `onDeath`, which every enemy template binds to its own
// "ZombieDead.Dead"; no game code polls for deaths. The game instantiates enemies at spawn points,
// activates hidden ones, switches dead ones off 3 seconds after the death, and moves live sniper
// targets; the agent copes with all of these.

#include "platform/enemy/AttackerKind.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/WanderMode.h"
