/*
 * Looks for a player when the component is created, then polls that player's health each frame and
 * passes it on only when the rounded number changes. The number shown last is the state that links
 * one frame to the next, so a label changed elsewhere keeps that text until the rounded health
 * changes.
 */
#include "platform/player/HealthReadout.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"

namespace horde {

void HealthReadout::Reflect(Reflector& r) {
    r.Field("player", &HealthReadout::player);
    r.Field("label", &HealthReadout::label);
}

void HealthReadout::OnCreate() {
    if (player) {
        return;
    }
    player = gameObject().GetComponentInParent<PlayerController>();
    if (!player) {
        if (GameObject* tagged = gameObject().GetWorld().FindWithTag("Player")) {
            player = tagged->GetComponentInParent<PlayerController>();
        }
    }
}

void HealthReadout::OnUpdate() {
    const PlayerController* shownPlayer = player.Get();
    if (shownPlayer == nullptr) {
        if (!reportedMissingPlayer) {
            Log::Error(
                "HealthReadout at {}: no PlayerController set, above it or tagged \"Player\"; nothing shown",
                gameObject().Path());
            // Not cleared again, so the error is logged once per component and not on every frame.
            reportedMissingPlayer = true;
        }
        return;
    }
    // Adding 0 turns a rounded -0 into 0, so a health of -0.3 shows as 0.
    const float value = std::round(shownPlayer->GetHealth()) + 0.0f;
    // `hasShown` lets a first value of 0 through, which would otherwise equal the initial `shown`.
    if (hasShown && value == shown) {
        return;
    }
    hasShown = true;
    shown = value;
    if (Text* text = label.Get()) {
        text->text = fmt::format("{:.0f}", value);
    }
    if (const auto& hook = PlayerKitHooks::Get().onHealthShown) {
        hook(value);
    }
}

}  // namespace horde
