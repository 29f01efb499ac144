#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace horde {

class DollyCart;

/// The dolly carts of a world, in the order they were created (`world.GetSystem<DollyCartRegistry>()`).
class DollyCartRegistry final : public WorldSystem {
public:
    void Add(DollyCart& cart);
    void Remove(DollyCart& cart);

    /// The cart created last among those that are active and enabled and carry a live virtual
    /// camera, or nullptr.
    DollyCart* NewestWithLiveCamera() const;

private:
    std::vector<Ref<DollyCart>> carts;
};

}  // namespace horde
