/*
 * Keeps one binding function for the whole process, which the constructor runs to fill a new kit.
 * Bind therefore has to come before a kit is made; existing kits keep what they hold.
 */
#include "services/ads/AdNetworkKit.h"

#include <stdexcept>

namespace horde {

namespace {
AdNetworkKit::Binding boundNetworks = nullptr;
}  // namespace

void AdNetworkKit::Bind(Binding binding) {
    boundNetworks = binding;
}

AdNetworkKit::AdNetworkKit() {
    if (boundNetworks != nullptr) {
        boundNetworks(*this);
    }
}

AdPrimaryKit& AdNetworkKit::Primary() {
    if (!primary) {
        throw std::logic_error(
            "no primary ad network: bind the networks at start-up (AdNetworkKit::Bind) or install one");
    }
    return *primary;
}

AdSecondaryKit& AdNetworkKit::Secondary() {
    if (!secondary) {
        throw std::logic_error(
            "no secondary ad network: bind the networks at start-up (AdNetworkKit::Bind) or install one");
    }
    return *secondary;
}

const AdIdentifiers& AdNetworkKit::Identifiers() const {
    // Static, so that the returned reference stays valid after the call.
    static const AdIdentifiers defaults;
    return identifiers ? identifiers() : defaults;
}

}  // namespace horde
