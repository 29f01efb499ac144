#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/enemy/Atan2Memo.h"

namespace horde::test {
namespace {

TEST(Atan2MemoTest, EveryAnswerIsTheLibrarysBitForBit) {
    struct Call {
        float y;
        float x;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Repeats, and arguments that compare equal but are not the same: the signs of zeros turn the
    // answer by a whole half turn.
    const std::vector<Call> calls = {
        {0.0f, 1.0f}, {0.0f, 1.0f},   {0.0f, -1.0f}, {-0.0f, -1.0f}, {-0.0f, -1.0f}, {0.0f, -1.0f},
        {0.0f, 0.0f}, {0.0f, -0.0f},  {-0.0f, 0.0f}, {1.0f, 0.0f},   {1.0f, -0.0f},  {0.3f, 0.7f},
        {0.3f, 0.7f}, {0.7f, 0.3f},   {nan, 1.0f},   {nan, 1.0f},    {1.0f, nan},    {inf, inf},
        {-inf, -inf}, {1e-30f, 1.0f}, {1.0f, 1e-30f}};
    Atan2Memo memo;
    for (const Call& call : calls) {
        SCOPED_TRACE(testing::Message() << "atan2(" << call.y << ", " << call.x << ")");
        EXPECT_EQ(std::bit_cast<std::uint32_t>(memo.Atan2(call.y, call.x)),
                  std::bit_cast<std::uint32_t>(std::atan2(call.y, call.x)));
    }
}

}  // namespace
}  // namespace horde::test
