/*
 * Checks how HP changes at the end of a turn are gathered and then shown. turn_end_hp_effects
 * reads a unit's conditions, passives and floor object, writes the amounts into a tally and pushes
 * texts and effects to an order list. present_turn_end_hp then takes that tally, changes the
 * unit's HP and pushes the gauge, the pop-ups and, for a fallen unit, its death. The order
 * matters, since the second step works from what the first one left; several tests skip the first
 * step and fill the tally by hand. Hits, screen visibility and triggers come from the board's
 * shared services, so loops set or clear them in each round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/act/death_orders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/turn/end/turn_end_hp.h"
#include "battle/unit/battle_memory.h"
#include "game_data/records/unit_records.h"
#include "battle/turn/turn_end_kit.h"

namespace {

using namespace turn_end_kit;
using tobiro::battle::turn::present_turn_end_hp;
using tobiro::battle::turn::turn_end_hp_effects;
using tobiro::battle::turn::turn_end_hp_t;

// Poison has rules of its own here: passives 124 and 76 act on it, and it delays the pop-ups.
constexpr std::int32_t poison = 0x24000001;
constexpr std::int32_t regeneration = 0x24000004;
constexpr std::int32_t other_condition = 0x24000005;
constexpr std::int32_t other_condition_2 = 0x24000006;
constexpr std::uint32_t friendly = battle::type_word_player;
constexpr std::uint32_t hostile = battle::type_word_enemy;

class TurnEndHp : public TurnEndBoard {
 protected:
  // Runs the gathering step with a fresh tally. The default mask of 3 opens both groups of
  // sources: bit 1 covers conditions and the counter key, bit 2 the floor object.
  turn_end_hp_t effects_of(hp_unit_t& unit, std::int32_t mask = 3)
  {
    turn_end_hp_t tally;
    turn_end_hp_effects(orders, unit, nullptr, tally, 1, mask, false);
    return tally;
  }
  // Shared by the whole test, so orders from earlier rounds of a loop stay in it. Tests that count
  // orders per round use a list of their own.
  act::order_list_t orders;
};

TEST_F(TurnEndHp, ACleanTallyStartsUnset)
{
  const turn_end_hp_t tally;
  // NaN marks a base that has not been worked out yet, since 0 could be a real value. It is
  // unequal to itself, so isnan is the way to test for it.
  EXPECT_TRUE(std::isnan(tally.base_hp));
  EXPECT_EQ(tally.total, 0);
  EXPECT_TRUE(tally.changes.empty());
  EXPECT_EQ(tally.cause, -1);
  EXPECT_EQ(tally.delay, 0.0);
  EXPECT_EQ(tally.pop_delay, 0.0);
}

// Key -3 counts while the battle memory's counter is above 0 and keeps
// the strongest record, not the sum; without the counter and without any
// condition nothing is looked at.
TEST_F(TurnEndHp, TheCounterKeyTakesTheStrongestRecord)
{
  struct case_t {
    std::int32_t counter;
    bool skip;
    std::int32_t mask;
    std::vector<std::int32_t> changes;
  };
  // One row hits and the other three each switch off one need: the counter, the lookup as a whole
  // through skip, and the mask bit.
  for (const case_t& c :
       {case_t{1, false, 3, {8}}, case_t{0, false, 3, {}}, case_t{1, true, 3, {}}, case_t{1, false, 2, {}}}) {
    auto unit = put_unit({1, 1}, friendly);
    give_passive(*unit, record(23, -3, 0.05f));
    // The rates 0.05 and 0.08 give 5 and 8 of 100 HP. The expected 8 tells the maximum apart from
    // a sum, which would be 13.
    give_passive(*unit, record(23, -3, 0.08f));
    tobiro::battle::logic::battle_memory(*unit).counter = c.counter;
    turn_end_hp_t tally;
    turn_end_hp_effects(orders, *unit, nullptr, tally, 1, c.mask, c.skip);
    EXPECT_EQ(tally.changes, c.changes) << "counter " << c.counter << " skip " << c.skip << " mask " << c.mask;
  }
}

TEST_F(TurnEndHp, AmountsRoundHalfToEvenAndNeverVanish)
{
  struct case_t {
    float rate;  // of a maximum of 64 HP, so that halves are exact
    std::int32_t shown;
  };
  // Times 64 the rates are 0.3, -0.3, 2.5, 3.5, -2.5 and 0.5. The halves go to the even neighbour,
  // so 2.5 gives 2 and 3.5 gives 4. An amount that would round to 0 becomes 1 with its sign kept,
  // which is why 0.5 gives 1.
  for (const case_t& c : {case_t{0.0046875f, 1}, case_t{-0.0046875f, -1}, case_t{0.0390625f, 2}, case_t{0.0546875f, 4},
                          case_t{-0.0390625f, -2}, case_t{0.0078125f, 1}}) {
    auto unit = put_unit({1, 1}, hostile);
    unit->max = 64.0;
    give_condition(*unit, other_condition);
    give_passive(*unit, record(23, other_condition, c.rate));
    const turn_end_hp_t tally = effects_of(*unit);
    ASSERT_EQ(tally.changes.size(), 1u) << c.rate;
    EXPECT_EQ(tally.changes.front(), c.shown) << c.rate;
    EXPECT_EQ(tally.total, c.shown);
    // The base of the rates is the unit's maximum HP, kept in the tally once it is known.
    EXPECT_EQ(tally.base_hp, 64.0);
  }
}

// The reports go in a fixed order whatever order the records came in, and
// the first loss names the cause.
TEST_F(TurnEndHp, ReportsFollowTheirOrderAndTheFirstCauseWins)
{
  auto unit = put_unit({1, 1}, hostile);
  for (const std::int32_t id : {poison, regeneration, other_condition, other_condition_2, -2})
    give_condition(*unit, id);
  // Records of kind 22 carry flat amounts, unlike the rates of kind 23. They are given in an order
  // that differs from the expected one, so a pass cannot come from the order of insertion.
  give_passive(*unit, record(22, poison, -5.0f));
  give_passive(*unit, record(22, regeneration, 4.0f));
  give_passive(*unit, record(22, other_condition_2, -1.0f));
  give_passive(*unit, record(22, other_condition, 2.0f));
  give_passive(*unit, record(22, -2, -3.0f));
  const turn_end_hp_t tally = effects_of(*unit);
  // The order is -2, other_condition, regeneration, other_condition_2, poison. The sum -3 + 2 + 4
  // - 1 - 5 gives the total of -3.
  EXPECT_EQ(tally.changes, (std::vector<std::int32_t>{-3, 2, 4, -1, -5}));
  EXPECT_EQ(tally.total, -3);
  EXPECT_EQ(tally.cause, 5) << "the special source came first";
  EXPECT_EQ(tally.delay, 0.5) << "the mirror holds the follow-up";
  EXPECT_EQ(tally.pop_delay, 0.05) << "the poison delays the pop-ups";
  const auto mirrors = orders_of<act::mirror_t>(orders);
  ASSERT_EQ(mirrors.size(), 1u);
  // The single mirror order names as many units as the registry holds, not just the one that
  // changes.
  EXPECT_EQ(mirrors.front()->units.size(), system->registry.units().size());
  const auto logs = orders_of<act::log_t>(orders);
  ASSERT_EQ(logs.size(), 3u) << "texts 16, 14 and 15 exist; 165 and 138 do not";
  EXPECT_NE(logs[0]->text->find(u"recovers 2 HP"), std::u16string::npos);
  EXPECT_NE(logs[1]->text->find(u"takes 1 damage"), std::u16string::npos);
  EXPECT_NE(logs[2]->text->find(u"suffers 5 poison"), std::u16string::npos);
}

// Only passive 124 turns the poison into healing; passive 76 alone keeps
// the loss away and heals nothing.
TEST_F(TurnEndHp, PoisonHealsOnlyWithItsPassive)
{
  struct case_t {
    bool heals;
    bool blocked;
    std::vector<std::int32_t> changes;
  };
  // The last row shows which passive wins: with both present the poison heals 6, so 124 decides
  // before 76 can block the loss.
  for (const case_t& c :
       {case_t{false, false, {-6}}, case_t{true, false, {6}}, case_t{false, true, {}}, case_t{true, true, {6}}}) {
    auto unit = put_unit({1, 1}, hostile);
    give_condition(*unit, poison);
    give_passive(*unit, record(22, poison, -6.0f));
    if (c.heals) give_passive(*unit, record(124, 0, 0.0f));
    if (c.blocked) give_passive(*unit, record(76, 0, 0.0f));
    EXPECT_EQ(effects_of(*unit).changes, c.changes) << "124 " << c.heals << " 76 " << c.blocked;
  }
}

TEST_F(TurnEndHp, LossesOfFriendsStopAtOneOnGentleFloors)
{
  // The flag is set on the floor, not on the unit, and stays for both rounds. The side alone then
  // makes the difference between a loss of 1 and the full 7.
  system->strata.floor_state_for_change().record_flags = 0x10;
  for (const std::uint32_t side : {friendly, hostile}) {
    auto unit = put_unit({1, 1}, side);
    give_condition(*unit, other_condition);
    give_passive(*unit, record(22, other_condition, -7.0f));
    EXPECT_EQ(effects_of(*unit).total, side == friendly ? -1 : -7);
  }
}

TEST_F(TurnEndHp, ANegativeLossFactorTurnsTheLossIntoHealing)
{
  struct case_t {
    float factor;
    std::vector<std::int32_t> changes;
  };
  // The factor multiplies the loss of 4: 2.0 gives -8, and -0.5 gives +2, which is reported as a
  // gain.
  for (const case_t& c : {case_t{2.0f, {-8}}, case_t{-0.5f, {2}}}) {
    auto unit = put_unit({1, 1}, hostile);
    give_condition(*unit, other_condition);
    give_passive(*unit, record(22, other_condition, -4.0f));
    // The fourth argument ties the factor to this condition.
    give_passive(*unit, record(44, 0, c.factor, other_condition));
    EXPECT_EQ(effects_of(*unit).changes, c.changes) << c.factor;
  }
}

// A unit standing on a harmful floor object is struck by it; the cry is
// heard only when the unit is on the screen.
TEST_F(TurnEndHp, FloorObjectsStrikeTheUnitStandingOnThem)
{
  struct case_t {
    std::int32_t object;
    bool hit;
    bool screen;
    std::uint8_t byte46;
    std::vector<std::int32_t> changes;
    std::size_t cries;
  };
  // The rows vary one thing at a time: a hit on the screen, a hit off the screen that costs HP
  // without a cry, a miss, and a unit whose record flag 0x40 keeps the strike away although the
  // hit would succeed.
  for (const case_t& c : {case_t{1015, true, true, 0, {-3}, 1}, case_t{1016, true, false, 0, {-3}, 0},
                          case_t{1015, false, true, 0, {}, 0}, case_t{1015, true, true, 0x40, {}, 0}}) {
    // Each round puts its object on the same cell, so the objects of the round before and the
    // remembered special cells have to go first.
    system->registry.lowers().clear();
    system->population.forget_special_cells();
    auto unit = put_unit({2, 1}, hostile);
    // A copy is changed so that the record shared with other units stays as it is.
    tobiro::info::unitinf_t shown = *unit->record;
    shown.flags70 = c.byte46;
    unit->current_record = &shown;
    auto object = std::make_shared<battle::lower_t>(
        battle::lower_init_t{system, 5000, tobiro::data::find_unitinf(c.object), {2, 1}});
    // The floor objects are keyed by the grid number of their cell, which must match the unit's
    // cell for the object to be found under it.
    system->registry.lowers().emplace_back(std::int32_t(tobiro::grid_no_of({2, 1})), object);
    services.hit = {c.hit, 3.0};
    services.screen = c.screen;
    act::order_list_t list;
    turn_end_hp_t tally;
    // A mask of 2 leaves the floor object as the only source, so conditions cannot add to the
    // changes.
    turn_end_hp_effects(list, *unit, nullptr, tally, 1, 2, false);
    EXPECT_EQ(tally.changes, c.changes) << c.object << " hit " << c.hit << " byte " << int(c.byte46);
    if (!c.changes.empty()) EXPECT_EQ(tally.cause, 5);
    std::size_t cries = 0;
    for (const act::se_speak_t* cry : orders_of<act::se_speak_t>(list)) cries += cry->sound == u"sb024" ? 1 : 0;
    EXPECT_EQ(cries, c.cries) << c.object;
    // The copied record ends with this round, so the pointer is set back before it would dangle.
    unit->current_record = unit->record;
  }
}

TEST_F(TurnEndHp, PopUpsFollowOneAnotherAfterTheDelays)
{
  auto unit = put_unit({1, 1}, hostile);
  unit->hp_value = 50.0;
  turn_end_hp_t tally;
  tally.total = -4;
  tally.changes = {-5, -3, 4};
  tally.delay = 0.5;
  tally.pop_delay = 0.05;
  // False means the unit is still standing: 50 - 4 leaves 46.
  EXPECT_FALSE(present_turn_end_hp(orders, *unit, tally, nullptr));
  EXPECT_EQ(unit->hp_value, 46.0);
  const auto bars = orders_of<act::change_hp_t>(orders);
  ASSERT_EQ(bars.size(), 1u);
  // The gauge waits for delay alone; pop_delay is added for the numbers only.
  EXPECT_EQ(bars.front()->delay, 0.5);
  EXPECT_EQ(bars.front()->change.delta, -4.0);
  const auto pops = orders_of<act::pop_hp_t>(orders);
  ASSERT_EQ(pops.size(), 3u);
  // The first pop-up comes at 0.5 + 0.05 = 0.55 and the others follow 0.25 apart.
  const double times[] = {0.55, 0.80, 1.05};
  const bool losses[] = {true, true, false};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(pops[i]->delay, times[i], 1e-12);
    EXPECT_EQ(pops[i]->negative, losses[i]);
  }
}

// The one-HP floor of friends takes the loss back from the pop-ups too, so
// the gauge and the numbers agree.
TEST_F(TurnEndHp, TheOneHpFloorShowsWhatWasReallyLost)
{
  struct case_t {
    std::uint32_t side;
    std::vector<std::int32_t> changes;
    std::int32_t total;
    std::vector<std::int32_t> shown;
    double hp_after;
    double hp_before = 3.0;
  };
  // From 3 HP a friend can lose 2 before reaching 1, so 8 of a loss of 10 are taken back. In the
  // second row they come off the loss of 13, which shows as -5, and 3 - 5 is again -2. The hostile
  // unit falls to -7. The last friend starts at 0 and is not lifted to 1, so its loss stays whole.
  for (const case_t& c : {case_t{friendly, {-10}, -10, {-2}, 1.0}, case_t{friendly, {3, -13}, -10, {3, -5}, 1.0},
                          case_t{hostile, {-10}, -10, {-10}, -7.0}, case_t{friendly, {-2}, -2, {-2}, -2.0, 0.0}}) {
    system->strata.floor_state_for_change().record_flags = 0x4;
    auto unit = put_unit({1, 1}, c.side);
    unit->hp_value = c.hp_before;
    turn_end_hp_t tally;
    tally.total = c.total;
    tally.changes = c.changes;
    act::order_list_t list;
    present_turn_end_hp(list, *unit, tally, nullptr);
    EXPECT_EQ(unit->hp_value, c.hp_after);
    std::vector<std::int32_t> shown;
    for (const act::pop_hp_t* pop : orders_of<act::pop_hp_t>(list)) shown.push_back(std::int32_t(pop->change.delta));
    EXPECT_EQ(shown, c.shown);
    const auto bars = orders_of<act::change_hp_t>(list);
    ASSERT_EQ(bars.size(), 1u);
    std::int32_t sum = 0;
    for (const std::int32_t s : c.shown) sum += s;
    EXPECT_EQ(bars.front()->change.delta, sum) << "the gauge and the pop-ups agree";
  }
}

TEST_F(TurnEndHp, BecomingPinchedTriggersOnce)
{
  struct case_t {
    double hp;
    std::int32_t loss;
    bool fires;
  };
  // The world's pinch ratio is its default of 0.2.
  for (const case_t& c : {case_t{50.0, -35, true}, case_t{15.0, -5, false}, case_t{50.0, -10, false}}) {
    // Triggers collect in the shared services. Only 50 - 35 = 15 crosses the limit of 20 at a
    // maximum of 100; 15 is already under it and 40 stays above.
    services.triggers.clear();
    auto unit = put_unit({1, 1}, hostile);
    unit->hp_value = c.hp;
    turn_end_hp_t tally;
    tally.total = c.loss;
    tally.changes = {c.loss};
    present_turn_end_hp(orders, *unit, tally, nullptr);
    EXPECT_EQ(services.triggers, c.fires ? std::vector<std::int32_t>{148} : std::vector<std::int32_t>{}) << c.hp;
  }
}

TEST_F(TurnEndHp, AFallenUnitGetsItsLineAndItsDeath)
{
  struct case_t {
    std::uint32_t side;
    std::uint8_t byte45;
    std::uint8_t byte46;
    const char16_t* line;
  };
  // The flag 0x02 changes the wording by side, "falls" for a friend and "breaks" for a hostile
  // unit. The flag 0x40 in the other byte drops the line, but not the death order.
  for (const case_t& c : {case_t{friendly, 0, 0x02, u"falls"}, case_t{hostile, 0, 0x02, u"breaks"},
                          case_t{hostile, 0, 0, u"is beaten"}, case_t{hostile, 0x40, 0, nullptr}}) {
    auto unit = put_unit({1, 1}, c.side);
    tobiro::info::unitinf_t shown = *unit->record;
    shown.flags69 = c.byte45;
    shown.flags70 = c.byte46;
    unit->current_record = &shown;
    unit->hp_value = 4.0;
    turn_end_hp_t tally;
    tally.total = -9;
    tally.changes = {-9};
    tally.delay = 0.25;
    act::order_list_t list;
    // True reports the fall: 4 - 9 is below 0.
    EXPECT_TRUE(present_turn_end_hp(list, *unit, tally, nullptr));
    const auto logs = orders_of<act::log_t>(list);
    if (c.line) {
      ASSERT_EQ(logs.size(), 1u);
      EXPECT_NE(logs.front()->text->find(c.line), std::u16string::npos);
    } else {
      EXPECT_TRUE(logs.empty());
    }
    const auto deaths = orders_of<act::dead_anime_t>(list);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths.front()->unit, unit->id);
    // The death waits as long as the tally's delay, like the gauge.
    EXPECT_EQ(deaths.front()->delay, 0.25);
    EXPECT_FALSE(act::after_all(*deaths.front())) << "the death joins the unit's chain without waiting for all";
    unit->current_record = unit->record;
  }
}

TEST_F(TurnEndHp, OrdersWithACauseNameBothUnits)
{
  auto unit = put_unit({1, 1}, hostile);
  auto cause = put_unit({2, 1}, friendly);
  give_condition(*unit, other_condition);
  give_passive(*unit, record(22, other_condition, -2.0f));
  turn_end_hp_t tally;
  turn_end_hp_effects(orders, *unit, cause.get(), tally, 1, 3, false);
  // Both steps push into the same list, so the loop below checks the texts of the first and the
  // gauge and pop-ups of the second together.
  present_turn_end_hp(orders, *unit, tally, cause.get());
  ASSERT_FALSE(orders.empty());
  for (const auto& order : orders) {
    const auto* toppable = dynamic_cast<const act::toppable_t*>(order.get());
    ASSERT_NE(toppable, nullptr);
    EXPECT_EQ(toppable->units, (std::vector<std::int32_t>{unit->id, cause->id}));
    EXPECT_FALSE(act::after_all(*toppable));
  }
}

}  // namespace
