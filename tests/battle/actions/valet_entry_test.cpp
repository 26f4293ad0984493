/*
 * Puts valets into a battle and takes them out again, by pending joins, direct spawns, dismissals
 * and the leave functions, and compares the units left in the system with the text logged into the
 * action. A pending join picks a race from a parameter list and hands back the unit that now
 * stands on the field. Leaving works on the system's unit map and on the orders object that
 * collects the lines. The list of moved units is reached through a free function rather than the
 * system, so the fixture empties it before each test.
 */
#include "battle/logic/actions/valet_entry.h"

#include "battle/actions/summon_world.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/valet_unit.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;
using fixture::tv_object;

constexpr int join_key = 900;

class ValetEntry : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    moved_units().clear();
  }
};

TEST_F(ValetEntry, APendingJoinPicksFromItsListWithoutTheRelatedRace)
{
  // The list under key 900, the value of join_key, holds Imp alone; with Imp as the related race
  // nothing is left to pick, so no valet joins.
  params(tv_object{{"900", tv_object{{"10", race_imp}}}});
  struct case_t {
    int related;
    bool joins;
  };
  for (const case_t c : {case_t{race_imp, false}, case_t{0, true}}) {
    auto& system = room();
    place_player(system, {3, 3});
    // Sampled before the join, so the check below shows that a refused join does not advance
    // stream 23.
    const std::uint32_t before = stream_state(23);
    act::action_t orders;
    unit::unit_t* valet = join_pending_valet(system, orders, {{6, 6}, {4, 4, 40}, c.related, join_key});
    EXPECT_EQ(valet != nullptr, c.joins) << c.related;
    EXPECT_EQ(stream_state(23) != before, c.joins) << "the pick stream moves only for a pick";
    if (!c.joins) {
      EXPECT_TRUE(orders.suborders.empty());
      continue;
    }
    EXPECT_EQ(valet->cell, (tobiro::horizontal_t<int>{6, 6}));
    EXPECT_EQ(tobiro::data::find_valet(race_imp)->level_state.level, 4);
    EXPECT_TRUE(valet->has_condition(condition_joined_id));
    EXPECT_EQ(log_texts(orders, 4), std::vector<std::string>{"[80ffff]Imp[] joins for ."});
  }
}

TEST_F(ValetEntry, ARaceOnTheFieldJoinsOnceAndEachJoinIsAMovedUnit)
{
  auto& system = room();
  place_player(system, {3, 3});
  tobiro::data::add_valet(race_elf, 1);
  tobiro::data::add_valet(race_gnome, 1);
  const spawned_valet_t elf = spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0);
  const spawned_valet_t gnome = spawn_valet(system, race_gnome, 0, std::nullopt, std::nullopt, 0);
  ASSERT_TRUE(elf.unit);
  ASSERT_TRUE(gnome.unit);
  // Elf already stands on the field, so the second spawn hands back no unit, and the list below
  // stays at two entries.
  EXPECT_FALSE(spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0).unit);
  ASSERT_EQ(moved_units().size(), 2u);
  EXPECT_EQ(moved_units()[0].lock(), elf.unit);
  EXPECT_EQ(moved_units()[1].lock(), gnome.unit);
  auto* npc = dynamic_cast<tobiro::battle::unit::npc_unit_t*>(elf.unit.get());
  EXPECT_TRUE(npc->ai_memory().busy && npc->ai_memory().ai_flag7);
}

TEST_F(ValetEntry, TheJoinTextNamesTheRaceItReplaces)
{
  auto& system = room();
  const auto unit = put(system, {2, 2}, tobiro::battle::type_word_valet, race_imp);
  struct case_t {
    int kind;
    int related;
    const char* text;
  };
  // Kind 0 leaves the related race out even when one is given, and kind 1 does so for the values 0
  // and 1. With a real race, kind 1 says the unit takes over and kind 2 that it joins for the
  // other.
  for (const case_t c : {case_t{1, 1, "[80ffff]Imp[] joins the party."}, {1, 0, "[80ffff]Imp[] joins the party."},
                         {0, race_elf, "[80ffff]Imp[] joins the party."},
                         {1, race_elf, "[80ffff]Imp[] takes over from Elf."},
                         {2, race_elf, "[80ffff]Imp[] joins for Elf."}})
    EXPECT_EQ(u16_to_utf8(valet_join_text(c.kind, *unit, c.related)), c.text) << c.kind << " " << c.related;
}

TEST_F(ValetEntry, ATurnedAwayUnitIsNotDismissed)
{
  auto& system = room();
  const auto kept = put(system, {2, 2}, tobiro::battle::type_word_valet, race_imp);
  const auto sent = put(system, {4, 2}, tobiro::battle::type_word_valet, race_elf);
  act::action_t order;
  // State 1 on the unit's subject in this order is what spares it: both units are passed to the
  // dismissal, but only Elf leaves the map and gets a line.
  subject_in(order, *kept).state = 1;
  std::vector<std::shared_ptr<unit::unit_t>> units{kept, sent};
  dismiss_units_in_use(system, order, units, false);
  EXPECT_TRUE(system.units.count(kept->id));
  EXPECT_GE(kept->hp(), 1.0);
  EXPECT_FALSE(system.units.count(sent->id));
  EXPECT_EQ(log_texts(order, 3), std::vector<std::string>{"[80ffff]Elf[] was let go."});
}

TEST_F(ValetEntry, OnlyPassive134TakesTheJoinConditionAway)
{
  auto& system = room();
  const tobiro::info::passiveinf_t drops = passive_entry(134);
  for (const bool with_passive : {false, true}) {
    const auto valet = put(system, {2, 2}, tobiro::battle::type_word_valet, race_imp);
    if (with_passive) give_passive_entry(*valet, drops);
    unit::add_condition(*valet, condition_joined_id, 30);
    act::action_t orders;
    EXPECT_TRUE(valet_leaves_battle(orders, *valet));
    // The condition survives leaving unless the unit holds passive 134; the unit is gone from the
    // system either way.
    EXPECT_EQ(valet->has_condition(condition_joined_id), !with_passive);
    EXPECT_FALSE(system.units.count(valet->id));
  }
}

TEST_F(ValetEntry, ALeavingValetIsGoneEvenWhereTheFloorKeepsHp)
{
  auto& system = room();
  place_player(system, {3, 3});
  // Bit 0x04 of the floor state makes a set to 0 HP end at 1 or more, so leaving must bring the HP
  // below 1 in spite of it.
  system.floor_state.word |= 0x04;
  tobiro::data::add_valet(race_elf, 1);
  const spawned_valet_t elf = spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0);
  ASSERT_TRUE(elf.unit);
  elf.unit->set_hp(0.0, false);
  EXPECT_GE(elf.unit->hp(), 1.0) << "the floor keeps the party's HP";
  act::action_t orders;
  valet_leaves_battle(orders, *elf.unit);
  EXPECT_LT(elf.unit->hp(), 1.0);
  EXPECT_FALSE(system.units.count(elf.unit->id));
  EXPECT_EQ(log_texts(orders, 4), std::vector<std::string>{"[80ffff]Elf[] was let go."});
}

TEST_F(ValetEntry, EachSideLeavesWithItsOwnLine)
{
  auto& system = room();
  const auto enemy = put(system, {2, 2}, 0x100, race_hornet);
  const auto valet = put(system, {4, 2}, tobiro::battle::type_word_valet, race_elf);
  act::action_t orders;
  enemy_leaves_battle(orders, *enemy);
  units_leave_battle(orders, {valet});
  EXPECT_EQ(log_texts(orders, 4),
            (std::vector<std::string>{"[ff8000]Hornet[] leaves.", "[80ffff]Elf[] was let go."}));
  EXPECT_TRUE(system.units.empty());
}

}  // namespace
