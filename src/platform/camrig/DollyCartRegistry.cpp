/*
 * Keeps references to carts in the order they were added and searches from the back, so the newest
 * live cart wins.
 */
#include "platform/camrig/DollyCartRegistry.h"

#include <algorithm>

#include "platform/camrig/DollyCart.h"

namespace horde {

void DollyCartRegistry::Add(DollyCart& cart) {
    carts.emplace_back(cart);
}

void DollyCartRegistry::Remove(DollyCart& cart) {
    // References that no longer point to a cart are dropped in the same pass.
    std::erase_if(carts, [&cart](const Ref<DollyCart>& ref) { return ref.Get() == &cart || !ref; });
}

DollyCart* DollyCartRegistry::NewestWithLiveCamera() const {
    for (auto it = carts.rbegin(); it != carts.rend(); ++it) {
        DollyCart* cart = it->Get();
        if (cart != nullptr && cart->IsActiveAndEnabled() && cart->LiveCamera() != nullptr) {
            return cart;
        }
    }
    return nullptr;
}

}  // namespace horde
