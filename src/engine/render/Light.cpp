/*
 * Lists the light's fields for reflection; the strings, not the member names, are what FindField
 * matches.
 */
#include "engine/render/Light.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void Light::Reflect(Reflector& r) {
    r.Field("lightType", &Light::lightType);
    r.Field("color", &Light::color);
    r.Field("intensity", &Light::intensity);
    r.Field("range", &Light::range);
    r.Field("spotAngle", &Light::spotAngle);
}

}  // namespace horde
