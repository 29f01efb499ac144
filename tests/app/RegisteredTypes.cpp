#include <gtest/gtest.h>

#include "app/AppTypes.h"

namespace {

/// Readies the executable's types and bindings, as its commands do at start-up.
class RegisteredTypes : public ::testing::Environment {
public:
    void SetUp() override { horde::AppTypes::Register(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new RegisteredTypes);

}  // namespace
