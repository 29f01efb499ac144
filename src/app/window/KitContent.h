#pragma once

#include <functional>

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
    /// What the player's `action` does to the full-screen ad shown, if any.
    static void ActOnAd(World& world, OverlayAction action);
    /// Told of each action of the player on a full-screen ad, before it is carried out (a recorder).
    void WatchAdActions(std::function<void(OverlayAction)> watcher) { adActionWatcher = std::move(watcher); }

private:
    void CollectParticles(const class GameObject& object, std::vector<Billboard>& out) const;

    const TypeInfo* particleType = nullptr;
    std::vector<OffScreenMarker*> activeMarkers;
    std::function<void(OverlayAction)> adActionWatcher;
};

}  // namespace horde
