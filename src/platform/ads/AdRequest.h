#pragma once

namespace horde {

/// A request for one ad from the primary network. The network's default request carries no targeting
/// (no keywords, no content address); the game never adds any, so a request holds nothing. Every load
/// takes a request of its own.
class AdRequest {};

}  // namespace horde
