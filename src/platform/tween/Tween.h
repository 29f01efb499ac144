#pragma once

#include "platform/tween/TweenTypes.h"

namespace horde {

class TweenSystem;

/// A tween just made, for setting it up in one expression:
///   TweenSystem::In(world).LocalMove(transform, end, 1.0f).SetLoops(-1, TweenLoop::Yoyo);
/// Keep its Id(), not the Tween, across frames.
class Tween {
public:
    Tween(TweenSystem& owner, TweenId tweenId) : system(&owner), id(tweenId) {}

    Tween& SetLoops(int loops, TweenLoop kind);
    Tween& SetEase(TweenEase ease);
    TweenId Id() const { return id; }

private:
    TweenSystem* system;
    TweenId id;
};

}  // namespace horde
