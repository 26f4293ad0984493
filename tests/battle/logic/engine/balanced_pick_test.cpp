#include "battle/logic/engine/balanced_pick.h"

#include <gtest/gtest.h>

namespace {

using namespace tobiro;
using tobiro::battle::logic::balanced_pick;

TEST(BalancedPick, AWeightOfZeroOrLessIsLeftOutAndTheOtherTakenWithoutADraw)
{
  struct case_t {
    double use, skip;
    bool answer;
  };
  for (const case_t c : {case_t{0.0, 1.0, false}, {1.0, 0.0, true}, {-1.0, 0.5, false}, {0.0, -2.0, false}}) {
    Xorshift::xorshift_t<64> stream;
    stream.set(12345);
    const std::uint64_t before = stream.value();
    std::int32_t memory = 0;
    EXPECT_EQ(balanced_pick(memory, c.use, c.skip, stream), c.answer) << c.use << " " << c.skip;
    EXPECT_EQ(stream.value(), before);
    EXPECT_EQ(memory, 0);
  }
}

// Over any run of calls the uses stay within one of their expected share,
// which a plain chance roll does not promise.
TEST(BalancedPick, TheUsesOfARunStayWithinOneOfTheirShare)
{
  for (const double share : {0.1, 0.3, 0.5, 0.75}) {
    Xorshift::xorshift_t<64> stream;
    stream.set(987654321);
    std::int32_t memory = 0;
    int uses = 0;
    for (int n = 1; n <= 2000; ++n) {
      uses += balanced_pick(memory, share, 1.0 - share, stream) ? 1 : 0;
      ASSERT_NEAR(uses, share * n, 1.01) << share << " after " << n;
    }
  }
}

}  // namespace
