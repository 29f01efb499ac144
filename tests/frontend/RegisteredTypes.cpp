#include <gtest/gtest.h>

#include "engine/EngineTypes.h"

namespace {

/// The engine's types are registered by whoever owns a world; for these suites, that is the runner.
class RegisteredTypes : public ::testing::Environment {
public:
    void SetUp() override { horde::EngineTypes::Register(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new RegisteredTypes);

}  // namespace
