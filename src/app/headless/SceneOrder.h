#pragma once

namespace horde {

class GameObject;

/// Whether `a` comes before `b` in scene order: depth first, a parent before its children, siblings
/// (and roots) in their order. Both are of the same scene. What the headless tools sort the few objects
/// they pick out of a registry by, so that they print and choose as a walk of the scene would.
bool ComesBefore(const GameObject& a, const GameObject& b);

}  // namespace horde
