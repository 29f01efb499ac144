#pragma once

namespace horde {

/// Makes the game ready to run in a world: registers the component types of every game folder (and,
/// before them, the platform kits' and the engine's) with the type registry, and installs the game's
/// hooks into the kits. Call it once at start-up, before any scene or template is loaded; safe to call
/// repeatedly. New game types are added to this one list.
class GameTypes {
public:
    static void Register();
};

}  // namespace horde
