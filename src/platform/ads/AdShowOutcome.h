#pragma once

namespace horde {

/// How a full-screen ad left the screen.
enum class AdShowOutcome {
    Completed,  ///< it played to its end (whether the viewer then closed it or not)
    Closed,     ///< the viewer closed it before its end
    Skipped,    ///< the viewer pressed skip once skipping was offered
};

}  // namespace horde
