#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/ads/AdSimulatedNetworks.h"
#include "services/ads/AdNetworkKit.h"

namespace {

/// Readies the game as the executable does: every type registered, the kit hooks installed and the ad
/// networks bound to the simulation (tests that want fakes install them over it).
class RegisteredTypes : public ::testing::Environment {
public:
    void SetUp() override {
        horde::GameTypes::Register();
        horde::AdNetworkKit::Bind(&horde::AdSimulatedNetworks::Install);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new RegisteredTypes);

}  // namespace
