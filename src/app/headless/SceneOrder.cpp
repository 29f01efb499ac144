#include "app/headless/SceneOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace horde {

namespace {

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent()) {
        ++depth;
    }
    return depth;
}

const GameObject& Lift(const GameObject& object, int levels) {
    const GameObject* up = &object;
    for (int i = 0; i < levels; ++i) {
        up = up->GetParent();
    }
    return *up;
}

/// Whether `a` comes before its sibling `b` (or roots of one scene): the one met first among them.
bool SiblingComesBefore(const GameObject& a, const GameObject& b) {
    const GameObject* parent = a.GetParent();
    const auto& siblings = parent ? parent->GetChildren() : a.GetScene().GetRoots();
    for (const auto& sibling : siblings) {
        if (sibling.get() == &a || sibling.get() == &b) {
            return sibling.get() == &a;
        }
    }
    return false;
}

}  // namespace

bool ComesBefore(const GameObject& a, const GameObject& b) {
    const int depthA = Depth(a);
    const int depthB = Depth(b);
    const GameObject* upA = &Lift(a, std::max(0, depthA - depthB));
    const GameObject* upB = &Lift(b, std::max(0, depthB - depthA));
    if (upA == upB) {
        return depthA < depthB;  // one is an ancestor of the other (or both are the same object)
    }
    while (upA->GetParent() != upB->GetParent()) {
        upA = upA->GetParent();
        upB = upB->GetParent();
    }
    return SiblingComesBefore(*upA, *upB);
}

}  // namespace horde
