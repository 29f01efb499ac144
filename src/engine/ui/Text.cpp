/*
 * Reflects the label's fields and counts its text by code points, so one encoded in several bytes
 * counts once.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Utf8.h"

namespace horde {

void Text::Reflect(Reflector& r) {
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("color", &Text::color);
}

std::size_t Text::CodePointCount() const {
    return Utf8::CountCodePoints(text);
}

}  // namespace horde
