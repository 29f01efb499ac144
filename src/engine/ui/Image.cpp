/*
 * Exposes the picture's sprite name and tint to reflection.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void Image::Reflect(Reflector& r) {
    r.Field("sprite", &Image::sprite);
    r.Field("color", &Image::color);
}

}  // namespace horde
