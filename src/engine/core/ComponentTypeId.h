#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace horde {

/// A small number per component class, handed out on first use, so that type lookups compare numbers
/// instead of asking the C++ runtime (dynamic_cast compares type names). Whether a class derives from
/// a base or interface is worked out once per pair of classes, then remembered.
class ComponentTypeId {
public:
    /// 0 is never handed out: it marks a component whose class is not known.
    template <typename T>
    static std::uint32_t Of() {
        static const std::uint32_t id = Next();
        return id;
    }

    /// Whether an object of the class numbered `id` is a T; `decide` answers it the first time.
    template <typename T, typename Decide>
    static bool Is(std::uint32_t id, Decide&& decide) {
        static std::vector<std::int8_t> verdicts;  // per class id: 0 not known yet, 1 yes, -1 no
        if (id >= verdicts.size()) {
            verdicts.resize(std::max<std::size_t>(id + 1, 256), 0);  // room for every class at once
        }
        if (verdicts[id] == 0) {
            verdicts[id] = decide() ? 1 : -1;
        }
        return verdicts[id] > 0;
    }

private:
    static std::uint32_t Next();
};

}  // namespace horde
