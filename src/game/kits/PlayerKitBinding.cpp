#include "game/kits/PlayerKitBinding.h"

#include <optional>

#include "game/hud/UIManager.h"
#include "game/kits/PlayerKit.h"
#include "game/match/GameManager.h"

namespace horde {

void PlayerKitBinding::Install() {
    PlayerKitHooks& hooks = PlayerKitHooks::Get();
    hooks.onPlayerDeath = [] {
        if (UIManager* ui = UIManager::instance.Get()) {
            ui->GameLose();
        }
    };
    hooks.onHealthShown = [](float health) {
        if (UIManager* ui = UIManager::instance.Get()) {
            ui->UpDateHealth(health);
        }
    };
    hooks.lookBaseRotation = []() -> std::optional<glm::quat> {
        if (const GameManager* gm = GameManager::instance.Get()) {
            return gm->GetPlayerRotation();
        }
        return std::nullopt;
    };
}

}  // namespace horde
