/*
 * Turns the world's state into plain drawing data for the window, and carries the player's actions
 * on a full-screen ad back to the ad simulation. The two collecting methods append to the caller's
 * list and do not clear it. Systems are looked up on each call, so a world without markers or ads
 * simply yields nothing. An action on an ad reaches the watcher first and then ActOnAd, which can
 * also be called alone to act without telling the watcher.
 */
#include "app/window/KitContent.h"

#include <typeinfo>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Camera.h"
#include "platform/ads/AdSimulation.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/offscreen/OffScreenMarker.h"
#include "platform/offscreen/OffScreenMarkers.h"
#include "platform/offscreen/OffScreenPlacement.h"

namespace horde {

// The type is looked up once here, so the walk over the scene compares pointers instead of
// searching for each component.
KitContent::KitContent() : particleType(FindTypeInfoFor(typeid(ParticleEffect))) {}

void KitContent::CollectBillboards(World& world, std::vector<Billboard>& out) {
    if (const Scene* active = world.ActiveScene()) {
        for (const auto& root : active->GetRoots()) {
            CollectParticles(*root, out);
        }
    }
}

void KitContent::CollectParticles(const GameObject& object, std::vector<Billboard>& out) const {
    // An inactive object ends the descent, so its whole subtree is skipped without looking at the
    // children.
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.GetAllComponents()) {
        if (component->GetTypeInfo() == particleType && component->IsActiveAndEnabled()) {
            // The cast relies on the type comparison above; dropping that test would read another
            // component's memory as a particle effect.
            const auto& effect = static_cast<const ParticleEffect&>(*component);
            for (const ParticleEffect::Particle& particle : effect.Particles()) {
                out.push_back({particle.position, effect.size, effect.ColorOf(particle)});
            }
        }
    }
    for (const auto& child : object.GetChildren()) {
        CollectParticles(*child, out);
    }
}

void KitContent::CollectArrows(World& world, const Camera& camera, float aspect,
                               std::vector<ScreenArrow>& out) {
    const OffScreenMarkers* markers = world.FindSystem<OffScreenMarkers>();
    if (markers == nullptr || !markers->Shown()) {
        return;
    }
    const glm::vec3 eye = camera.transform().GetPosition();
    // The list is a member so that its storage can serve again in the next call; its pointers are
    // used only within this one.
    markers->Active(activeMarkers);
    for (const OffScreenMarker* marker : activeMarkers) {
        const glm::vec3 position = marker->transform().GetPosition();
        // A maxDistance of zero or less means no limit: a marker 60 units away is dropped with a
        // limit of 50 and kept with 0.
        if (marker->maxDistance > 0.0f && glm::distance(position, eye) > marker->maxDistance) {
            continue;
        }
        const OffScreenPlacement::Arrow arrow =
            OffScreenPlacement::Place(camera.WorldToViewportPoint(position, aspect), aspect, arrowMargin);
        if (!arrow.onScreen) {
            out.push_back({arrow.position, arrow.angle, marker->color});
        }
    }
}

bool KitContent::Overlay(World& world, FullScreenOverlay& out) {
    AdSimulation* ads = world.FindSystem<AdSimulation>();
    const FullScreenAd* ad = ads != nullptr ? ads->Screen().Current() : nullptr;
    // Without an ad the result is false and `out` is left untouched, so its fields mean something
    // only after true.
    if (ad == nullptr) {
        return false;
    }
    out.title = "Advertisement";
    // The enum's value is the index into the names, so the names must stay in the order of the
    // values, counted from 0.
    const std::string_view network = EnumNames<AdNetworkKind>::names[static_cast<std::size_t>(ad->network)];
    out.detail = ad->format ? fmt::format("{} network, {}", network,
                                          EnumNames<AdFormat>::names[static_cast<std::size_t>(*ad->format)])
                            : fmt::format("{} network, {}", network, ad->placement);
    // An ad without a length counts as complete, which also avoids a division by zero; 5 seconds
    // into a 20 second ad gives 0.25.
    out.progress = ad->length > 0.0f ? ad->elapsed / ad->length : 1.0f;
    out.canSkip = ad->CanSkip();
    return true;
}

void KitContent::OnOverlayAction(World& world, OverlayAction action) {
    // Calling an empty std::function throws, so the watcher is tested first;
    // WatchAdActions(nullptr) is how it is taken away.
    if (adActionWatcher) {
        adActionWatcher(action);
    }
    ActOnAd(world, action);
}

void KitContent::ActOnAd(World& world, OverlayAction action) {
    AdSimulation* ads = world.FindSystem<AdSimulation>();
    if (ads == nullptr) {
        return;
    }
    switch (action) {
        case OverlayAction::Close:
            ads->Screen().Close();
            break;
        case OverlayAction::Skip:
            ads->Screen().Skip();
            break;
        case OverlayAction::Click:
            ads->Screen().Click();
            break;
    }
}

}  // namespace horde
