#pragma once

// The off-screen indicator kit as the game uses it: an enemy carrying an OffScreenMarker gets an
// arrow at the screen's edge while it is out of view; the game destroys the marker component of a
// dead enemy, and relies on nothing else.

#include "platform/offscreen/OffScreenMarker.h"
