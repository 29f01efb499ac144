#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace horde::test {

/// A test-name-safe form of a case's description, so a parameterised case says what it checks:
/// "destroy is deferred to the end of the frame" -> "DestroyIsDeferredToTheEndOfTheFrame".
inline std::string CaseName(std::string_view description) {
    std::string name;
    bool capital = true;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte)) {
            name += capital ? static_cast<char>(std::toupper(byte)) : c;
            capital = false;
        } else {
            capital = true;
        }
    }
    return name;
}

}  // namespace horde::test
