/*
 * Runs the player's plain attack, a repeating skill and the flicked weapon's extra strike through
 * the game's skill engine. The fixture puts the engine behind the player's uses, installs the
 * plain attack's range and fills HP, MP and TP, so that a use can be paid for. Each test then sets
 * a facing or builds a use, runs it, and reads the outcome from the units and from the orders the
 * run leaves. MP and TP belong to the party, not to the unit, so a test that runs several uses has
 * to refill them itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/engine/use_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/procedure/engine_player_skill.h"
#include "battle/turn/procedure/engine_turn_skill_uses.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/procedure/player_turns.h"
#include "battle/unit/player_unit.h"
#include "game_data/record_queries.h"

namespace {

using namespace tobiro;
namespace act = tobiro::battle::act;

// The plain attack's range of the demo: the cell the unit faces.
constexpr std::int32_t plain_attack_range = 0x22000001;

// The player at (5, 5) with the game's engine behind its uses.
class EnginePlayerSkill : public use_world::UseWorld {
 protected:
  // The base set-up has to run first, since the lines after it work on its player and board.
  void SetUp() override
  {
    UseWorld::SetUp();
    install(
        {{std::to_string(plain_attack_range), fixture::tv_object{{"1", range_kit::facing(0x800, {0, -1}, {1, -1})}}}});
    battle::unit::set_party_mp(50);
    battle::unit::set_party_tp(50);
    player->hp_value = 100.0;
  }

  // Keeps the actions whose user is the player and drops all other orders. The pointers still
  // belong to the list passed in, so that list must outlive the result.
  std::vector<act::action_t*> player_actions(const act::order_list_t& orders) const
  {
    std::vector<act::action_t*> found;
    for (const auto& o : orders)
      if (auto* a = dynamic_cast<act::action_t*>(o.get()); a && a->user_id == player->id) found.push_back(a);
    return found;
  }
  // Counts the log lines of one variant among an action's suborders; the repeating use is checked
  // with variant 0, the line that announces a skill.
  static int lines_of(const act::action_t& order, int variant)
  {
    int n = 0;
    for (const auto& s : order.suborders)
      if (auto* log = dynamic_cast<const act::show_log_t*>(s.get()); log && log->variant == variant) ++n;
    return n;
  }

  // As a member it is in place before SetUp runs and stays until the fixture is destroyed, so it
  // covers every use a test makes.
  scoped_install<battle::turn::player_skill_engine_t> engine{battle::turn::player_skill_engine(),
                                                             battle::turn::engine_player_skill()};
};

TEST_F(EnginePlayerSkill, TheAttackCommandStrikesTheEnemyBesideThePlayerAndLogsTheDamage)
{
  // The demo's plain attack: effect kind 2 on the other side, reaching the
  // cell the player faces; a passive makes it the player's attack.
  player->add_passives(1294);
  // Makes sure the passive really selected the attack whose range was installed; without that, a
  // miss further down would say nothing about the strike.
  ASSERT_EQ(player->attack_source().skill_id, plain_attack_range);
  // Direction 2 is east, from (5, 5) to the foe at (6, 5).
  player->dir = 2;
  const auto foe = put(*system, {6, 5}, battle::type_word_enemy, battle_kit::race_fighter);
  foe->hp_value = 100.0;

  const act::order_list_t orders = battle::turn::run_player_attack_turn(*player, false);
  EXPECT_LT(foe->hp_value, 100.0);
  const std::vector<act::action_t*> actions = player_actions(orders);
  ASSERT_EQ(actions.size(), 1u);
  ASSERT_EQ(actions[0]->subjects.size(), 1u);
  EXPECT_EQ(actions[0]->subjects[0]->unit_id, foe->id);
  bool damage_line = false;
  for (const auto& s : actions[0]->suborders)
    if (auto* log = dynamic_cast<const act::show_log_t*>(s.get()))
      damage_line = damage_line || log->text.find(u" damage.") != std::u16string::npos;
  EXPECT_TRUE(damage_line) << "the strike's damage goes into the log";
}

// The second pass depends on the player still standing after the first. With 100 HP both motions
// run and MP falls once, from 50 to 47; with 0.5 HP the player counts as fallen, only the first
// motion runs and MP stays at 50. The skill is announced once in both cases.
TEST_F(EnginePlayerSkill, ARepeatingUseRunsTwiceAnnouncedOnceAndPaidOnceWithThePairsMotions)
{
  struct case_t {
    const char* what;
    double hp;
    std::vector<std::int32_t> motions;
    std::int32_t mp_left;
  };
  for (const case_t& c : {case_t{"standing",
                                 100.0,
                                 {battle::logic::motion_double_other_first, battle::logic::motion_double_other_second},
                                 47},
                          case_t{"fallen", 0.5, {battle::logic::motion_double_other_first}, 50}}) {
    // The standing case leaves 47 MP, so the pool is refilled before the fallen case.
    battle::unit::set_party_mp(50);
    player->hp_value = c.hp;
    battle::logic::skill_use_t use(data::find_skillinf(battle_kit::skill_twin_cut), 0, {}, true);
    const act::order_list_t orders = battle::turn::run_player_skill_turn(*player, false, use);
    std::vector<std::int32_t> motions;
    int announced = 0;
    for (const act::action_t* a : player_actions(orders)) {
      motions.push_back(a->motion_id);
      announced += lines_of(*a, 0);
    }
    EXPECT_EQ(motions, c.motions) << c.what;
    EXPECT_EQ(announced, 1) << c.what;
    EXPECT_EQ(battle::unit::party_mp(), c.mp_left) << c.what << ": the costs come with the second pass";
  }
}

// The strike goes to the cell behind the player. Facing west (6), that is the foe's cell to the
// east, and the player ends up facing it. Facing east (2), the cell behind is empty, so nobody is
// hurt and the facing is still 2.
TEST_F(EnginePlayerSkill, AFlickedWeaponStrikesBehindThePlayerOrLeavesItFacingAsBefore)
{
  player->add_passives(1294);
  const auto foe = put(*system, {6, 5}, battle::type_word_enemy, battle_kit::race_fighter);
  // Facing west the foe stands behind; facing it, nobody does.
  for (const auto& [facing, struck] : {std::pair{6, true}, {2, false}}) {
    // Restored for each facing, or the damage of the first strike would make the second look like
    // a hit.
    foe->hp_value = 100.0;
    player->dir = facing;
    act::order_list_t orders;
    battle::turn::engine_turn_skill_uses().flick_follow_up(orders, *player);
    EXPECT_EQ(player->dir, 2) << "facing " << facing;
    EXPECT_EQ(foe->hp_value < 100.0, struck) << "facing " << facing;
  }
}

}  // namespace
