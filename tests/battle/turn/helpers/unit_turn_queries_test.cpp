/*
 * Tests the small questions a turn asks about a unit: its stored turn value and flag, the cells it
 * came from, and whether it may act now. Mostly tables of cases are used, each with a fresh unit
 * whose flags, passives and memory are set before the query. Some queries also write: a value
 * whose passive is gone is cleared in the unit's memory, and the phase filter adds held-back units
 * to a list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "battle/logic/battle_memory_access.h"
#include "battle/turn/helpers/turn_filters.h"
#include "battle/turn/helpers/unit_turn_queries.h"
#include "battle/logic/step_board.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;

constexpr int passive_27_two = 1025;

class UnitTurnQueries : public UnitFixture {
 protected:
  // Builds a unit with AI memory, which the units of make_unit lack. Without a record it takes the
  // fighter's.
  std::shared_ptr<range_kit::step_npc_t> make_npc(const info::unitinf_t* record = nullptr)
  {
    return std::make_shared<range_kit::step_npc_t>(
        unit::make_unit_init(nullptr, serial, seeds, record ? *record : *data::find_unitinf(race_fighter), {1, 1}, 4,
                             battle::type_word_enemy));
  }
};

TEST_F(UnitTurnQueries, TheTurnValueAndTheTurnFlagLastOnlyWhileTheirPassive)
{
  struct case_t {
    std::vector<std::int32_t> owners;
    std::int32_t stored;
    std::int32_t answer;
  };
  // The stored sign is kept only under a passive of kind 28. Without one, or with one of kind 27,
  // both 1 and -1 fall to 0.
  for (const case_t& c : {case_t{{passive_28_two}, 1, 1},
                          {{passive_28_zero}, -1, -1},
                          {{}, 1, 0},
                          {{}, -1, 0},
                          {{passive_27_zero}, 1, 0}}) {
    const auto u = make_unit(race_fighter);
    for (const std::int32_t owner : c.owners) u->add_passives(owner);
    battle::logic::battle_memory(*u).counter = c.stored;
    EXPECT_EQ(log_turn_value(*u), c.answer) << c.stored << " " << c.owners.size();
    // The query writes the 0 back, so a passive gained later does not revive the old value.
    EXPECT_EQ(battle::logic::battle_memory(*u).counter, c.answer) << "a lapsed value stays 0";
  }

  const auto hasted = make_unit(race_fighter);
  EXPECT_FALSE(pc_turn_flag(*hasted)) << "no player memory, no flag";
  // Asking must not create a player memory as a side effect.
  EXPECT_FALSE(hasted->pc) << "asking makes none";
  hasted->add_passives(passive_27_zero);
  hasted->pc = std::make_shared<battle::logic::pc_t>();
  hasted->pc->pc_flag = true;
  EXPECT_TRUE(pc_turn_flag(*hasted));
  const auto lapsed = make_unit(race_fighter);
  // The wrong kind of passive for this flag: it lives on kind 27, just as the turn value lives on
  // kind 28.
  lapsed->add_passives(passive_28_two);
  lapsed->pc = std::make_shared<battle::logic::pc_t>();
  lapsed->pc->pc_flag = true;
  EXPECT_FALSE(pc_turn_flag(*lapsed));
  // As with the turn value, the query clears what has lapsed.
  EXPECT_FALSE(lapsed->pc->pc_flag);
}

TEST_F(UnitTurnQueries, RecentCellsComeNewestFirstAndOffTheFloorAsUnset)
{
  // The floor size is global, so it is saved here and put back at the end for the tests that
  // follow.
  const std::uint32_t width = stratum::current_floor_width();
  const std::uint32_t height = stratum::current_floor_height();
  stratum::set_current_floor_size(10, 8);
  const auto enemy = make_npc();
  EXPECT_TRUE(recent_cells(*enemy).empty());
  // Cells are stored as top * width + left. With width 10, 12 is {2, 1} and 79 is {9, 7}, the last
  // cell of 10 by 8. 80 is one past the end, and it and -1 come back as unset without closing the
  // gap.
  enemy->ai_memory().ai_queue = {12, -1, 79, 80};
  const horizontal_t<int> unset{INT_MIN, INT_MIN};
  EXPECT_EQ(recent_cells(*enemy), (std::vector<horizontal_t<int>>{{2, 1}, unset, {9, 7}, unset}));
  EXPECT_TRUE(recent_cells(*make_unit(race_fighter)).empty()) << "a unit the AI does not move has none";
  stratum::set_current_floor_size(width, height);
}

TEST_F(UnitTurnQueries, WhoMayActInATurn)
{
  info::unitinf_t gone = *data::find_unitinf(race_fighter);
  // The bit that marks the record as no longer live, set on a copy so the shared record stays as
  // it is.
  gone.flags70 |= 0x02;
  // One unit and the turn's question to it. first_only and listed belong to the question; the
  // other inputs are set on the unit.
  struct case_t {
    const char* what;
    std::uint8_t side;
    std::uint8_t foe;
    bool acted, declined, held, first_only;
    std::vector<std::int32_t> owners;
    std::int32_t turn_value;
    bool listed;
    bool gone_record;
    bool may_act;
  };
  // Neighbouring rows mostly differ in one input, which shows what lifts a refusal: having acted
  // counts only under first_only and not for a player (0x01), being held needs a foe byte and side
  // 0x10 lifts it, and the off turn needs a live passive and spares valets (0x02). The list of
  // acted units refuses even a valet.
  const case_t cases[] = {
      {"plain", 0, 0, false, false, false, false, {}, 0, false, false, true},
      {"record no longer live", 0x02, 0, false, false, false, false, {}, 0, false, true, false},
      {"acted, first only", 0, 0, true, false, false, true, {}, 0, false, false, false},
      {"acted, any", 0, 0, true, false, false, false, {}, 0, false, false, true},
      {"declined, first only", 0, 0, false, true, false, true, {}, 0, false, false, false},
      {"held foe", 0, 1, false, false, true, false, {}, 0, false, false, false},
      {"held, no foe flags", 0, 0, false, false, true, false, {}, 0, false, false, true},
      {"held, further kind", 0x10, 1, false, false, true, true, {}, 0, false, false, true},
      {"acted player", 0x01, 0, true, false, false, true, {}, 0, false, false, true},
      {"slowed off turn", 0, 0, false, false, false, false, {passive_28_zero}, -1, false, false, false},
      {"slowed valet", 0x02, 0, false, false, false, false, {passive_28_zero}, -1, false, false, true},
      {"lapsed slow", 0, 0, false, false, false, false, {}, -1, false, false, true},
      {"listed", 0x02, 0, false, false, false, false, {}, 0, true, false, false},
  };
  for (const case_t& c : cases) {
    const auto enemy = make_npc(c.gone_record ? &gone : nullptr);
    enemy->flags[0] = c.side;
    enemy->flags[1] = c.foe;
    battle::logic::ai_t& ai = enemy->ai_memory();
    ai.busy = c.acted;
    ai.ai_flag1 = c.declined;
    ai.ai_flag3 = c.held;
    // A value of -1 blocks only while the slowing passive lasts. In the lapsed row it falls to 0
    // first, so the unit may act.
    ai.counter = c.turn_value;
    for (const std::int32_t owner : c.owners) enemy->add_passives(owner);
    std::set<std::int32_t> acted_units;
    if (c.listed) acted_units.insert(enemy->id);
    EXPECT_EQ(npc_may_act(c.first_only, acted_units, *enemy), c.may_act) << c.what;
  }
}

TEST_F(UnitTurnQueries, AHastedPhaseTakesHastedUnitsAndKeepsTheHeldBack)
{
  struct case_t {
    std::vector<std::int32_t> owners;
    bool taken;
    bool kept;
  };
  // Kind 27 with the zero variant is taken at once, and the two variant is held back for later. A
  // kind 28 passive beside it cancels this, so that unit is neither taken nor kept.
  for (const case_t& c : {case_t{{}, false, false},
                          {{passive_27_zero}, true, false},
                          {{passive_27_two}, false, true},
                          {{passive_27_two, passive_28_zero}, false, false}}) {
    const auto u = make_unit(race_fighter);
    for (const std::int32_t owner : c.owners) u->add_passives(owner);
    // A new list for each case, so a kept unit can't carry over into the next comparison.
    std::vector<std::shared_ptr<unit::unit_t>> held;
    EXPECT_EQ(passive_27_phase_filter(held, *u), c.taken) << c.owners.size();
    EXPECT_EQ(held,
              c.kept ? std::vector<std::shared_ptr<unit::unit_t>>{u} : std::vector<std::shared_ptr<unit::unit_t>>{});
  }
}

}  // namespace
