#pragma once

#include <optional>
#include <string_view>

namespace horde {

/// Keyboard keys the game and its kits read. Names are what input scripts use ("Q", "Space").
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Count
};

std::string_view KeyName(Key key);
/// Case-insensitive; nothing for a name that is not a key.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace horde
