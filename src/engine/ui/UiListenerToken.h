#pragma once

#include <cstdint>

namespace horde {

/// Names one listener of a UiEvent so that it can be removed. Tokens are unique in the process, so a
/// token never removes a listener of another event. A default token names nothing.
class UiListenerToken {
public:
    UiListenerToken() = default;

    /// A token no other listener has had.
    static UiListenerToken Next();

    explicit operator bool() const { return id != 0; }
    bool operator==(const UiListenerToken&) const = default;

private:
    explicit UiListenerToken(std::uint64_t value) : id(value) {}

    std::uint64_t id = 0;
};

}  // namespace horde
