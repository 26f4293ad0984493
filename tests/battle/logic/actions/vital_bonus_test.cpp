/*
 * Tests the skill action that changes the party's maximum HP and MP bonuses, which are kept in the
 * dungeon section and not on the unit. run() puts a record through a whole skill use, from an
 * enemy on a single target with 50 HP. The tests then read the totals from the section, and the
 * log lines and gauges from the returned order.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/vital_bonus_action.h"
#include "battle/logic/skill_use.h"
#include "game_data/store/dungeon_bonuses.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// NaN makes every ordered comparison false, so it checks that a change which is not a number
// leaves the HP bonus alone.
constexpr float no_hp_change = std::numeric_limits<float>::quiet_NaN();

info::skillinf_t bonus_record(float hp, std::int32_t mp)
{
  info::skillinf_t r = info::make_program_skill_record(80);
  r.reserved85[0] |= 0x10;  // the hit test decides
  r.real_params[0] = hp;
  r.first_param = mp;
  return r;
}

class VitalBonus : public ActionFixture {
 protected:
  std::unique_ptr<use_run_t> run(const info::skillinf_t& record, std::uint32_t target_word)
  {
    auto target = make_unit(572, {1, 0}, nullptr, target_word);
    target->hp_value = 50.0;
    skill_use_t use(&record, 0, {}, false);
    return run_skill_use(use, make_unit(race_enemy), {target});
  }
  static double hp_bonus() { return data::max_hp_bonus(data::dungeon_section_get()); }
  static std::int32_t mp_bonus() { return data::max_mp_bonus(data::dungeon_section_get()); }
};

TEST_F(VitalBonus, ThePlayerGainsBothBonusesWithTheirLines)
{
  auto result = run(bonus_record(12.7f, -3), type_word_player);
  EXPECT_FLOAT_EQ(hp_bonus(), 12.7f);
  EXPECT_EQ(mp_bonus(), -3);
  const std::vector<std::string> lines = log_texts(result->order, 4);
  ASSERT_EQ(lines.size(), 2u);
  // The search stops at the decimal point, so the test does not depend on how the fraction is
  // printed.
  EXPECT_NE(lines[0].find("maximum HP rises by 12."), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "The party's maximum MP falls by 3.");
  std::size_t gauges = 0;
  for (const auto& s : result->order.suborders)
    if (const auto* hp = dynamic_cast<const act::show_hp_t*>(s.get())) {
      ++gauges;
      EXPECT_EQ(hp->hp_value, 50.0) << "the current HP stays";
    }
  EXPECT_EQ(gauges, 1u);
}

TEST_F(VitalBonus, AChangeBelowOnePointLeavesTheHpButNotTheMp)
{
  auto result = run(bonus_record(0.4f, 5), type_word_player);
  // 0.4 is less than one point, so the HP bonus stays at 0 and gets no line, while the MP change
  // of the same use still counts.
  EXPECT_EQ(hp_bonus(), 0.0);
  EXPECT_EQ(mp_bonus(), 5);
  EXPECT_EQ(log_texts(result->order, 4), (std::vector<std::string>{"The party's maximum MP rises by 5."}));
}

TEST_F(VitalBonus, TheBonusesStopAtTheirLimits)
{
  struct case_t {
    double hp_start;
    std::int32_t mp_start;
    float hp;
    std::int32_t mp;
    double hp_after;
    std::int32_t mp_after;
  };
  // 99990 + 20 would be 100010 and stops at 99999; the second row mirrors it. 99999 + INT_MAX does
  // not fit in 32 bits, so the limit must hold without the sum wrapping around. INT_MIN + 1 is the
  // lowest value whose negation still fits.
  for (const case_t& c :
       {case_t{99990.0, 99990, 20.0f, 20, 99999.0, 99999}, case_t{-99990.0, -99990, -20.0f, -20, -99999.0, -99999},
        case_t{0.0, 99999, 0.0f, INT_MAX, 0.0, 99999}, case_t{0.0, -99999, no_hp_change, INT_MIN + 1, 0.0, -99999}}) {
    // Each row writes its own starting totals, because the section keeps the result of the row
    // before.
    data::dungeon_t& dungeon = data::dungeon_section_for_change();
    data::max_hp_bonus(dungeon) = c.hp_start;
    data::max_mp_bonus(dungeon) = c.mp_start;
    run(bonus_record(c.hp, c.mp), type_word_player);
    EXPECT_EQ(hp_bonus(), c.hp_after) << c.hp;
    EXPECT_EQ(mp_bonus(), c.mp_after) << c.mp;
  }
}

TEST_F(VitalBonus, NobodyButThePlayerIsHit)
{
  for (const std::uint32_t word : {type_word_valet, type_word_enemy}) {
    auto result = run(bonus_record(10.0f, 10), word);
    // A state below 2 means the target was not hit, so neither the bonuses nor the log may change.
    EXPECT_LT(result->order.subjects.front()->state, 2);
    EXPECT_TRUE(log_texts(result->order, 4).empty());
  }
  EXPECT_EQ(hp_bonus(), 0.0);
  EXPECT_EQ(mp_bonus(), 0);
}

}  // namespace
}  // namespace tobiro::battle::logic
