#pragma once

#include <memory>
#include <vector>

#include "engine/core/PooledAllocator.h"

namespace horde {

class GameObject;

/// The objects a scene or an object owns (its roots, its children), in order. Held in pooled blocks: a
/// scene build makes hundreds of these lists and its unload frees them together, which the general heap
/// does at several times the cost.
using ObjectList = std::vector<std::unique_ptr<GameObject>, PooledAllocator<std::unique_ptr<GameObject>>>;

}  // namespace horde
