/*
 * Builds skill-use action records on small battles and checks what construction captures: the
 * user's id and area, the skill, the current serial, the player unit as regard, an optional warp,
 * the shown mark and the list of living units. Most tests place units through the fixture and then
 * build the action with one helper, so the battle has to be open and its units placed first. The
 * last test works on an empty action and its list of suborders. The serial is a global that tests
 * set before building or pushing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "battle/kit/battle_fixture.h"
#include "battle/logic/actions/action.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/action_record.h"
#include "battle/logic/actions/warp_record.h"

namespace {

namespace act = tobiro::battle::act;
using battle_kit::BattleFixture;
using tobiro::battle::unit_type_enemy;
using tobiro::battle::unit_type_player;

constexpr std::uint8_t kSkillUseMode = 0x05;

class ActionRecord : public BattleFixture {
 protected:
  act::action_t start(const tobiro::battle::unit_t& user, const tobiro::info::skillinf_t& skill, bool with_warp = false)
  {
    // The relocation only decides whether the action gets a warp. The 3, true and 9 passed below
    // come back as use_value, use_flag and use_tag.
    auto source = with_warp ? std::make_shared<const tobiro::Interface::relocation_t>() : nullptr;
    return act::action_t(user, 3, true, source, &kSkillUseMode, &skill, 9);
  }
  // A unit of the battle, as the action's user reaches its system.
  std::shared_ptr<battle_kit::stand_in_unit_t> unit(tobiro::battle::system_t& system, std::int32_t type,
                                                    tobiro::horizontal_t<int> cell,
                                                    tobiro::battle::chain_key_t key = {}, bool leader = false)
  {
    auto made = add_unit(system, type, 440, cell, key, leader);
    made->system = &system;
    return made;
  }
  tobiro::info::skillinf_t skill{};
};

TEST_F(ActionRecord, WithoutAPlayerTheRegardIsEmptyAndTheWarpNamesNoPlayer)
{
  auto& system = open_battle();
  auto enemy = unit(system, unit_type_enemy, {2, 3});
  // Has to be set before the action is built, since construction copies the current serial into
  // the record.
  tobiro::battle::logic::action_serial = 41;
  skill.skill_id = 1234;
  const act::action_t action = start(*enemy, skill, true);
  EXPECT_EQ(action.regard_unit, 0);
  // With no player unit in the battle, the regard is unit 0 and a rectangle of four INT_MIN
  // values.
  EXPECT_EQ(action.regard_rect, (tobiro::h_rect_t<int>{INT_MIN, INT_MIN, INT_MIN, INT_MIN}));
  ASSERT_TRUE(action.warp);
  EXPECT_EQ(action.warp->value, 0);
  EXPECT_EQ(action.warp->unit, enemy->id);
  EXPECT_EQ(action.serial, 41u);
  EXPECT_EQ(action.skill.skill_id, 1234);
  EXPECT_EQ(action.system, &system);
  EXPECT_EQ(action.user_id, enemy->id);
  EXPECT_EQ(action.user_area, enemy->footprint());
  EXPECT_EQ(action.mode, kSkillUseMode);
  EXPECT_EQ(action.use_value, 3);
  EXPECT_TRUE(action.use_flag);
  EXPECT_EQ(action.use_tag, 9);
  EXPECT_EQ(action.shown, 1);
  EXPECT_FALSE(start(*enemy, skill).warp);
}

TEST_F(ActionRecord, ThePlayerUnitGivesTheRegardAndTheWarpsPlayer)
{
  auto& system = open_battle();
  auto player = unit(system, unit_type_player, {4, 5}, {}, true);
  auto enemy = unit(system, unit_type_enemy, {2, 3});
  const act::action_t action = start(*enemy, skill, true);
  EXPECT_EQ(action.regard_unit, player->id);
  EXPECT_EQ(action.regard_rect, player->footprint());
  EXPECT_EQ(action.warp->value, player->id);
}

// Hidden only when the user side (or the record) and the record's kind
// both say so and the player has passive 29.
TEST_F(ActionRecord, TheRegardRuleNeedsBothHalves)
{
  struct row_t {
    const char* name;
    bool player_user;
    std::uint8_t byte82;
    std::uint8_t byte86;
    bool passive29;
    std::uint8_t shown;
  };
  // Counting bits from byte 84, byte 86 holds bits 16 to 23, so 0x02 is bit 17 and 0x04 is bit 18.
  // The first two rows each satisfy one form of the user half, and each later row takes away one
  // requirement, which brings shown back to 1.
  const row_t rows[] = {
      {"player-side user, hidden kind bit 17", true, 0, 0x02, true, 0},
      {"record mark, hidden kind bit 18", false, 0x04, 0x04, true, 0},
      {"hidden kind alone", false, 0, 0x06, true, 1},
      {"player-side user alone", true, 0, 0, true, 1},
      {"both halves but no passive 29", true, 0, 0x02, false, 1},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    auto& system = open_battle();
    auto player = unit(system, unit_type_player, {4, 5}, {}, true);
    if (row.passive29) player->passives.insert(29);
    auto enemy = unit(system, unit_type_enemy, {2, 3});
    skill = {};
    skill.flags82 = row.byte82;
    // reserved85 starts at byte 85, so index 1 is byte 86.
    skill.reserved85[1] = row.byte86;
    EXPECT_EQ(start(row.player_user ? *player : *enemy, skill).shown, row.shown);
    // Each row opens its own battle, so this one is released first; units of an earlier row must
    // not count in the next.
    tobiro::battle::battle_release();
  }
}

TEST_F(ActionRecord, TheLivingRuleNeedsItsBitAndLeavesOutUnitsBelowOneHp)
{
  auto& system = open_battle();
  auto strong = unit(system, unit_type_enemy, {1, 1}, {1, false});
  auto weak = unit(system, unit_type_enemy, {2, 1}, {2, false});
  auto gone = unit(system, unit_type_enemy, {3, 1}, {3, false});
  auto last = unit(system, unit_type_enemy, {4, 1}, {4, false});
  weak->hp_value = 0.99;
  // Removing the unit from the registry leaves its link in the chain. The chain therefore still
  // has 4 links after an action without the bit, and 3 once the living rule has walked it.
  system.registry.units().erase(gone->id);
  gone.reset();
  EXPECT_TRUE(start(*strong, skill).living.empty());
  EXPECT_EQ(system.registry.chain().chain.size(), 4u);

  skill.flags81 = 0x10;
  EXPECT_EQ(start(*strong, skill).living, (std::vector<std::int32_t>{strong->id, last->id}));
  // Only the link of the vanished unit is dropped. The weak one, at 0.99 HP, is left out of the
  // living list but keeps its place in the chain.
  EXPECT_EQ(system.registry.chain().chain.size(), 3u);
}

TEST_F(ActionRecord, SubOrdersKeepTheirOrderAndANullOneIsIgnored)
{
  act::action_t action;
  tobiro::battle::logic::action_serial = 7;
  // Pushed first but expected second, because the next push goes to the front. The template
  // argument is the number that describe() prints after "log".
  action.push_show_log<3>(u"second");
  action.push_suborder_front(std::make_unique<act::show_log_t>(0, u"first"));
  EXPECT_EQ(action.push_suborder(nullptr), nullptr);
  action.push_suborder_front(nullptr);
  tobiro::battle::logic::action_serial = 8;
  action.push_show_log<4>(u"third");
  ASSERT_EQ(action.suborders.size(), 3u);
  EXPECT_EQ(action.suborders[0]->describe(), "log0 first");
  EXPECT_EQ(action.suborders[1]->describe(), "log3 second");
  // The cast relies on this test having pushed nothing but show logs. Each log keeps the serial
  // current at its push, so the later change to 8 does not reach this one.
  EXPECT_EQ(static_cast<act::show_log_t&>(*action.suborders[1]).serial, 7u);
  EXPECT_EQ(static_cast<act::show_log_t&>(*action.suborders[2]).serial, 8u);
}

}  // namespace
