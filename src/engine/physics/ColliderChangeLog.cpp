#include "engine/physics/ColliderChangeLog.h"

#include <atomic>

namespace horde {

namespace {
std::uint64_t NextIdentity() {
    // Physics worlds are made on the loader thread while another world plays.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

ColliderChangeLog::ColliderChangeLog() : identity(NextIdentity()) {}

void ColliderChangeLog::Note(const btCollisionObject& object, const GameObject& group) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;  // not in the world: nothing can find it
    }
    changes[count % capacity] = {proxy->m_aabbMin, proxy->m_aabbMax, &group};
    ++count;
}

void ColliderChangeLog::WidenLast(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr || count == 0) {
        return;
    }
    Change& last = changes[(count - 1) % capacity];
    last.min.setMin(proxy->m_aabbMin);
    last.max.setMax(proxy->m_aabbMax);
}

}  // namespace horde
