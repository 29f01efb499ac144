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

}  // namespace horde
