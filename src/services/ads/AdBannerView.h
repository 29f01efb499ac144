#pragma once

#include "services/ads/AdValues.h"

namespace horde {

/// A banner slot of the primary network, as the game needs it. A hidden banner stays hidden until it
/// is shown, even when a load completes meanwhile; Show and Hide may come in any order and number.
class AdBannerView {
public:
    virtual ~AdBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace horde
