#pragma once

#include <string>

#include "platform/ads/AdErrorCode.h"

namespace horde {

/// A failed primary load, as the network reports it.
struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

}  // namespace horde
