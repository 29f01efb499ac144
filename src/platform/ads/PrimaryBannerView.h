#pragma once

#include <memory>
#include <string>

#include "services/ads/AdValues.h"

namespace horde {

class PrimaryAdNetwork;

/// A banner of the primary network, made by PrimaryAdNetwork::CreateBannerView. It is on the screen
/// while it is loaded and not hidden; a load that completes keeps it hidden if it was hidden. Show and
/// Hide may come in any order, any number of times.
class PrimaryBannerView : public std::enable_shared_from_this<PrimaryBannerView> {
public:
    PrimaryBannerView(PrimaryAdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show() { shown = true; }
    void Hide() { shown = false; }

    bool IsLoaded() const { return loaded; }
    bool IsVisible() const { return loaded && shown; }
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }

private:
    PrimaryAdNetwork& network;
    std::string adUnitId;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    bool shown = true;
};

}  // namespace horde
