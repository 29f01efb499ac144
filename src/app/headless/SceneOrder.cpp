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

/// Position among its siblings, or among the roots of its scene.
std::size_t SiblingIndex(const GameObject& object) {
    const GameObject* parent = object.GetParent();
    const auto& siblings = parent ? parent->GetChildren() : object.GetScene().GetRoots();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&object](const auto& sibling) { return sibling.get() == &object; });
    return static_cast<std::size_t>(it - siblings.begin());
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
    return SiblingIndex(*upA) < SiblingIndex(*upB);
}

}  // namespace horde
