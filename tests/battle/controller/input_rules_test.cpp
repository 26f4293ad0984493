// The controller's input rules that need no controller: buffered input
// freshness, the pad's shortcut buttons, the next party member, the
// diagonal key, the enemy to face and the attack-range preview's timing.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "battle/controller/input_rules.h"

using namespace tobiro;
using namespace tobiro::battle;

namespace {

TEST(InputRules, ABufferedInputLastsThreeTenthsOfASecond)
{
  const double opened = 100.0;
  EXPECT_TRUE(is_fresh(opened - 0.25, opened));
  EXPECT_TRUE(is_fresh(opened - 0.3, opened));
  EXPECT_FALSE(is_fresh(opened - 0.35, opened));
  EXPECT_FALSE(is_fresh(-DBL_MAX, opened));
}

TEST(InputRules, PadButtonsGiveShortcutsUnderOneTrigger)
{
  struct row {
    std::uint32_t triggers;
    int button;  // 1 to 6, pressed alone
    int shortcut;
  };
  for (const row r : {row{1, 1, 1}, row{1, 4, 4}, row{1, 5, 5}, row{1, 6, 5}, row{2, 1, 6}, row{2, 4, 9}, row{2, 5, 10},
                      row{2, 6, 10}, row{3, 1, 0}, row{0, 2, 0}}) {
    std::array<bool, 6> pressed{};
    pressed[std::size_t(r.button - 1)] = true;
    EXPECT_EQ(pad_shortcut(r.triggers, pressed), r.shortcut) << r.triggers << " " << r.button;
  }
  EXPECT_EQ(pad_shortcut(2, {false, true, true, false, false, false}), 7);  // the first button wins
  EXPECT_EQ(pad_shortcut(1, {}), 0);
}

TEST(InputRules, TheNextPartyMemberWrapsAndNeedsTwo)
{
  EXPECT_EQ(next_party_member({3, 8, 12}, 8), 12);
  EXPECT_EQ(next_party_member({3, 8, 12}, 12), 3);
  EXPECT_EQ(next_party_member({3, 8, 12}, 5), 0);
  EXPECT_EQ(next_party_member({8}, 8), 0);
}

TEST(InputRules, TheDiagonalKeyBlocksTheStraightDirections)
{
  for (int d = 0; d < 8; ++d) {
    EXPECT_TRUE(diagonal_allows(d, false));
    EXPECT_EQ(diagonal_allows(d, true), d % 2 == 1) << d;
  }
  EXPECT_FALSE(diagonal_allows(-1, true));
}

// The centre of a one-cell unit next to the player at (10, 10) in each direction.
float_pair neighbour(int d)
{
  const horizontal_t<int> step = dir_offset(d);
  return {10.0f + float(step.x), 10.0f + float(step.y)};
}

TEST(InputRules, FacingAnEnemyTakesTheFirstClockwiseUnlessAllEightAreTaken)
{
  const float_pair player{10.0f, 10.0f};
  std::array<std::optional<float_pair>, 8> found;
  EXPECT_EQ(face_enemy_choice(found, 2, player), -1);

  found[1] = neighbour(1);
  found[6] = neighbour(6);
  EXPECT_EQ(face_enemy_choice(found, 2, player), 6);  // 3, 4, 5 are empty
  EXPECT_EQ(face_enemy_choice(found, 6, player), 1);  // the facing itself comes last
  EXPECT_EQ(face_enemy_choice(found, 1, player), 6);

  for (int d = 0; d < 8; ++d) found[std::size_t(d)] = neighbour(d);
  // All eight: the straight neighbours are nearer than the diagonal ones,
  // and the first of them after the facing wins.
  EXPECT_EQ(face_enemy_choice(found, 2, player), 4);
  EXPECT_EQ(face_enemy_choice(found, 7, player), 0);
  found[5] = float_pair{9.5f, 10.2f};  // a big unit whose centre is nearest
  EXPECT_EQ(face_enemy_choice(found, 2, player), 5);
}

class AttackPreview : public ::testing::Test {
 protected:
  void update(bool hide, double now, int facing)
  {
    update_attack_preview_state(preview, hide, now, facing, [this](std::int32_t f) -> std::shared_ptr<void> {
      drawn.push_back(f);
      return std::make_shared<int>(f);
    });
  }
  targeting_t::attack_preview_t preview;
  std::vector<int> drawn;
};

TEST_F(AttackPreview, AppearsATenthOfASecondAfterTheFirstRequest)
{
  update(false, 50.0, 4);
  update(false, 50.05, 4);
  EXPECT_TRUE(drawn.empty());
  EXPECT_FALSE(preview.display);
  update(false, 50.11, 4);
  EXPECT_EQ(drawn, std::vector<int>{4});
  ASSERT_TRUE(preview.display);
  update(false, 51.0, 4);
  EXPECT_EQ(drawn.size(), 1u);  // the same facing is not drawn again
  update(false, 51.1, 6);
  EXPECT_EQ(drawn, (std::vector<int>{4, 6}));
}

TEST_F(AttackPreview, ATurnWhileArmedShowsItAtOnceAndHidingStartsOver)
{
  update(false, 50.0, 4);
  update(false, 50.02, 5);
  EXPECT_EQ(drawn, std::vector<int>{5});
  update(true, 50.03, 5);
  EXPECT_EQ(preview.time, 0.0);
  EXPECT_FALSE(preview.display);
  update(false, 50.04, 5);
  EXPECT_EQ(drawn.size(), 1u);
  update(false, 50.2, 5);
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(AttackPreview, ArmingAtTimeZeroStillCountsAsArmed)
{
  update(false, -attack_preview_delay, 4);
  EXPECT_GT(preview.time, 0.0);
  update(false, 0.01, 4);
  EXPECT_EQ(drawn, std::vector<int>{4});
}

}  // namespace
