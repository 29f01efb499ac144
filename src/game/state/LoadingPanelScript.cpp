#include "game/state/LoadingPanelScript.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"

namespace horde {

namespace {

constexpr std::string_view menuSceneName = "MainMenu";

}  // namespace

void LoadingPanelScript::Reflect(Reflector&) {}

void LoadingPanelScript::OnEnable() {
    if (AdManager* ads = AdManager::instance.Get()) {
        ads->ShowBanners();
        ads->ShowBigBanner();
    }
}

void LoadingPanelScript::OnDisable() {
    AdManager* ads = AdManager::instance.Get();
    if (ads == nullptr) {
        return;
    }
    // While a scene is unloaded no scene is active yet, so a panel that goes with the menu hides both.
    if (gameObject().GetWorld().ActiveSceneName() != menuSceneName) {
        ads->HideBanners();
    }
    ads->HideBigBanner();
}

}  // namespace horde
