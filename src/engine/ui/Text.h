#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// A text label. `text` is UTF-8 and may hold any Unicode, including characters outside the Basic
/// Multilingual Plane; the window draws it with a font that covers them.
class Text final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Characters as a reader counts them (code points), not bytes.
    std::size_t CodePointCount() const;

    std::string text;
    int fontSize = 14;
    Color color;
};

}  // namespace horde
