#include "game/state/LoadingPanelScript.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdManager.h"

namespace horde {

namespace {

constexpr std::string_view menuSceneName = "MainMenu";

}  // namespace

void LoadingPanelScript::Reflect(Reflector& r) {
    r.Field("progressBar", &LoadingPanelScript::progressBar);
}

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

void LoadingPanelScript::OnUpdate() {
    if (Slider* bar = progressBar.Get()) {
        bar->SetValue(gameObject().GetWorld().SceneLoadProgress());
    }
}

}  // namespace horde
