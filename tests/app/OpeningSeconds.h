#pragma once

#include <filesystem>

#include "app/AppTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/match/GameManager.h"

namespace horde::test {

/// How long the opening cinematic of a story level of the shipped match scene lasts, so tests that
/// act after it follow the content instead of repeating its numbers.
inline float OpeningSeconds(const std::filesystem::path& content, int level) {
    AppTypes::Register();
    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, content);
    Scene staging(world, "Gameplay", Scene::Kind::Regular);
    std::vector<std::string> problems;
    if (!loader.BuildScene("Gameplay", staging, problems)) {
        return 0.0f;
    }
    for (const auto& root : staging.GetRoots()) {
        if (const GameManager* match = root->GetComponentInChildren<GameManager>(true)) {
            // Not created: the list still starts with its placeholder entry.
            const std::size_t entry = static_cast<std::size_t>(level) + 1;
            return entry < match->levels.size() ? match->levels[entry].startCinematicTime : 0.0f;
        }
    }
    return 0.0f;
}

}  // namespace horde::test
