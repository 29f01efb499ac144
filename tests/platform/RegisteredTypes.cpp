#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"

namespace {

/// The platform's (and engine's) types are registered by whoever owns a world; here, the runner.
class RegisteredTypes : public ::testing::Environment {
public:
    void SetUp() override { horde::PlatformTypes::Register(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new RegisteredTypes);

}  // namespace
