#include "engine/ui/UiListenerToken.h"

namespace horde {

UiListenerToken UiListenerToken::Next() {
    static std::uint64_t last = 0;  // main thread only, like the rest of the UI
    return UiListenerToken(++last);
}

}  // namespace horde
