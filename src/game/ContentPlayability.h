#pragma once

#include <string>
#include <vector>

#include "engine/scene/ContentValidator.h"

namespace horde {

class Scene;

/// What a file check can see of whether the game can be played through: every story level of the
/// match scene has a start point, an opening cinematic and a finish it can reach (enemies to kill, a
/// countdown, a winning trigger) and enemies that drop their kill effect and pickup where they die
/// (the drop is made at the enemy's local position), and the menu offers what the match holds (a level button
/// per story level, weapons whose gameplay index names a weapon the player carries, a sniper weapon at 21).
///
/// The scenes are read but not loaded (no hook has run), so configured lists still hold their
/// placeholder first entries. Each problem is one line that says where and what.
class ContentPlayability {
public:
    /// `gameplay` is the match scene built from its file; `menu` the menu scene, or nullptr when the
    /// content has none.
    static std::vector<std::string> Check(const Scene& gameplay, const Scene* menu);
    /// The check as `horde validate` runs it on the scenes that built: "Gameplay" and "MainMenu".
    static void CheckBuiltScenes(const ContentValidator::BuiltScenes& scenes,
                                 std::vector<std::string>& problems);
};

}  // namespace horde
