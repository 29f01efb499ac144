#pragma once

#include "frontend/WindowContent.h"

namespace horde {

class OffScreenMarker;
class TypeInfo;

/// What the platform kits show in the window: the particle effects' particles, the off-screen markers'
/// arrows and the simulated ad networks' full-screen ads, whose close, skip and tap the player works.
class KitContent final : public WindowContent {
public:
    /// Kept from each edge of the screen by the arrows, as a share of its height.
    static constexpr float arrowMargin = 0.07f;

    KitContent();

    void CollectBillboards(World& world, std::vector<Billboard>& out) override;
    void CollectArrows(World& world, const Camera& camera, float aspect,
                       std::vector<ScreenArrow>& out) override;
    bool Overlay(World& world, FullScreenOverlay& out) override;
    void OnOverlayAction(World& world, OverlayAction action) override;

private:
    void CollectParticles(const class GameObject& object, std::vector<Billboard>& out) const;

    const TypeInfo* particleType = nullptr;
    std::vector<OffScreenMarker*> activeMarkers;
};

}  // namespace horde
