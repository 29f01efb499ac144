#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace horde {

class Reflector;

/// The first scene's only job: after a short wait it loads the next scene (the menu).
///
/// Designer notes: one in the splash scene, beside nothing that needs it; the ad service sits on
/// another root of the same scene and survives the load.
class Splash final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnStart() override;

    std::string sceneToLoad = "MainMenu";
    float waitSeconds = 3.0f;

private:
    /// Scaled: `waitSeconds`, then the load starts.
    Sequence WaitThenLoad();
};

}  // namespace horde
