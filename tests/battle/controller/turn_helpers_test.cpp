#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "battle/controller/switch_rules.h"
#include "battle/controller/turn_helpers.h"
#include "platform/clock.h"

namespace {

using namespace tobiro;

double now = 0.0;
double fake_clock() { return now; }

class RecentValue : public ::testing::Test {
 protected:
  void SetUp() override { SetPreciseTimeSource(fake_clock); }
  void TearDown() override { SetPreciseTimeSource(nullptr); }

  // The clock never goes back: a fresh start past what it said last.
  static void restart_clock()
  {
    now = 0.0;
    now = GetPreciseTime() + 1.0;
    // Start where a reading 0.3 s later differs by no more than 0.3 s:
    // a window test must not hang on the rounding of the sum.
    while ((now + 0.3) - now > 0.3) now += 1.0;
  }
};

TEST_F(RecentValue, IsTakenOnceWithinAThirdOfASecond)
{
  using value_t = std::pair<std::int32_t, bool>;
  for (const auto& [delay, kept] : {std::pair{0.0, true}, {0.30, true}, {0.31, false}}) {
    restart_clock();
    battle::recent_value_t<value_t> recent;
    recent.set({7, true});
    now += delay;
    const value_t expected = kept ? value_t{7, true} : value_t{};
    EXPECT_EQ(recent.take(), expected) << delay;
    EXPECT_EQ(recent.take(), value_t{}) << delay << ": a second take";
  }
}

TEST(DirectionText, NamesTheEightDirectionsAndMarksTheRest)
{
  const std::pair<std::int32_t, std::u16string> cases[] = {
      {0, u"North"}, {1, u"NE"}, {2, u"East"},     {3, u"SE"},     {4, u"South"},   {5, u"SW"},
      {6, u"West"},  {7, u"NW"}, {-1, u"Unknown"}, {8, u"DIR(8)"}, {-2, u"DIR(-2)"}};
  for (const auto& [direction, text] : cases) EXPECT_EQ(battle::direction_text(direction), text) << direction;
}

TEST(SwitchRules, TheTargetFollowsTheBitsAndThePartyInIdOrder)
{
  constexpr std::uint8_t next = 0x01, to_10 = 0x02, to_20 = 0x04, to_30 = 0x08;
  struct case_t {
    const char* what;
    std::uint8_t targets;
    std::set<std::int32_t> party;
    std::int32_t user;
    std::int32_t target;
  };
  for (const case_t& c : {case_t{"next", next, {10, 20, 30}, 10, 20},
                          {"next from the highest wraps", next, {10, 20, 30}, 30, 10},
                          {"next alone is the user", next, {10}, 10, 10},
                          {"next for a stranger is the first", next, {10, 20}, 5, 10},
                          {"next wins over the named", next | to_30, {10, 20, 30}, 10, 20},
                          {"the named skip the user", to_10 | to_20, {10, 20}, 10, 20},
                          {"the named must be in the party", to_30, {10, 20}, 10, 0},
                          {"no bits", 0, {10, 20}, 10, 0},
                          {"an empty party", next, {}, 10, 0}})
    EXPECT_EQ(battle::switch_target(c.targets, c.party, c.user), c.target) << c.what;

  for (const auto& [id, partner] : {std::pair{10, 20}, {20, 10}, {30, 0}, {0, 0}})
    EXPECT_EQ(battle::partner_of(id), partner) << id;
}

}  // namespace
