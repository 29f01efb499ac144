#include "platform/PlatformTypes.h"

namespace {

// Whoever owns a world registers the types its scenes name; for the benchmarks, that is the runner.
const bool registered = (horde::PlatformTypes::Register(), true);

}  // namespace
