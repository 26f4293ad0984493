/*
 * Runs the actions that queue further skills, set units aside, put them back or remove them, and
 * checks both the battle state and the orders that come out. The queue test swaps in a recorder
 * for the command queues and reads back what a skill use pushed. The remaining tests open a battle
 * on a fixed floor, load its stratum and then add units, an order the fixture's setup keeps. Units
 * are set aside by moving them to -100,-100, and a reserve entry carrying the unit's id and cell
 * brings them back.
 */
#include <memory>
#include <utility>
#include <vector>

#include "battle/act/movement_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/follow_up_actions.h"
#include "battle/logic/actions/reserved_units.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/command_queues.h"
#include "battle/turn/orders/reserved_unit_orders.h"
#include "battle/unit/hug.h"
#include "game_data/record_queries.h"
#include "game_data/store/reserve_entry.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// Keeps what the actions queue: the skill id and, for commands, the
// priority (-1 for follow-ups).
class recording_queues_t : public command_queues_t {
 public:
  // A follow-up comes without a priority; -1 stands in for it, so a command recorded with priority
  // 7 can't be mistaken for a follow-up.
  void push_follow_up(const info::skillinf_t& record) override { queued.emplace_back(record.skill_id, -1); }
  void push_command(const info::skillinf_t& record, std::int32_t priority) override
  {
    queued.emplace_back(record.skill_id, priority);
  }
  // Pairs of skill id and priority in the order they were pushed. The recorder doesn't empty the
  // list itself; the test clears it before each case.
  std::vector<std::pair<std::int32_t, std::int32_t>> queued;
};

// Builds the record of the queueing action itself: kind selects the action, while the skill to be
// queued travels in first_param and its priority in int_params[0].
info::skillinf_t queue_record(std::int32_t kind, std::int32_t skill, std::int32_t priority = 0)
{
  info::skillinf_t r = info::make_program_skill_record(kind);
  r.first_param = skill;
  r.int_params[0] = priority;
  return r;
}

using FollowUps = ActionFixture;

TEST_F(FollowUps, OnlyThePlayerQueuesFollowUpsAndOnlySkillsThatExist)
{
  recording_queues_t queues;
  // The recorder is declared before the guard, so it is destroyed after it and outlives its time
  // as the installed queue.
  scoped_install<command_queues_t> installed(command_queues(), queues);
  using queued_t = std::vector<std::pair<std::int32_t, std::int32_t>>;
  struct case_t {
    std::int32_t kind;
    std::uint32_t user_word;
    std::int32_t skill;
    queued_t queued;
  };
  // Kind 86 queues a follow-up for the player word, but nothing for a valet or an enemy. Kind 84
  // queues a command for an enemy too, with the 7 from the record. 0x22FFF000 names no skill, so
  // both kinds leave the queue empty for it.
  for (const case_t& c :
       {case_t{86, type_word_player, skill_alone, {{skill_alone, -1}}}, case_t{86, type_word_valet, skill_alone, {}},
        case_t{86, type_word_enemy, skill_alone, {}}, case_t{86, type_word_player, 0x22FFF000, {}},
        case_t{84, type_word_enemy, skill_alone, {{skill_alone, 7}}}, case_t{84, type_word_player, 0x22FFF000, {}}}) {
    queues.queued.clear();
    const info::skillinf_t record = queue_record(c.kind, c.skill, 7);
    skill_use_t use(&record, 0, {}, false);
    auto user = make_unit(race_enemy, {0, 0}, nullptr, c.user_word);
    run_skill_use(use, user, {make_unit(race_enemy, {1, 0})});
    EXPECT_EQ(queues.queued, c.queued) << c.kind << " " << c.user_word << " " << c.skill;
  }
}

class ReservedUnits : public ActionFixture {
 protected:
  // The stratum is loaded before a test adds its units. A failed load ends the setup with a fatal
  // failure, so the test body doesn't run on a half-built floor.
  void SetUp() override
  {
    ActionFixture::SetUp();
    system = &open_battle(floor_fixed);
    ASSERT_TRUE(system->strata.load_stratum(false));
  }

  // Adds an enemy through the population, as the battle does, and not straight into the registry.
  // The result is null if the new unit isn't a unit::unit_t.
  std::shared_ptr<unit::unit_t> add(int race, horizontal_t<int> cell)
  {
    return std::dynamic_pointer_cast<unit::unit_t>(
        system->population.add_enemy(*data::find_unitinf(race), cell, 4, {.level = 1, .sequential = true}));
  }

  // Fills just the three values these tests rely on: the unit's id in 0 and its cell in 3 and 4.
  static data::reserve_t<3> entry_for(const unit::unit_t& unit, horizontal_t<int> cell)
  {
    data::reserve_t<3> entry;
    entry.values[0] = unit.id;
    entry.values[3] = cell.x;
    entry.values[4] = cell.y;
    return entry;
  }

  // Not owned by the fixture. A test that opens a battle per case must point this at the new one
  // before calling add, which works on whatever it points to.
  system_t* system = nullptr;
};

// Units of one cell for the placement cases.
constexpr int race_one_cell = race_hollow;

TEST_F(ReservedUnits, BetweenTurnsOnlyAUnitInAHoldLetsGoAndEachRemovedUnitLosesItsActor)
{
  const auto holder = add(race_enemy, {2, 2});
  const auto held = add(race_marked, {3, 2});
  const auto bystander = add(race_marked, {5, 2});
  unit::make_hug(*held, *holder);
  // Both units get the same condition, so the hug is the one thing that separates them when the
  // hold is dropped.
  for (const auto& u : {held, bystander}) unit::add_condition(*u, hold, 30);
  act::order_list_t orders;
  act::drop_hold_condition_to_list(orders, *bystander);
  act::drop_hold_condition_to_list(orders, *held);
  EXPECT_TRUE(bystander->has_condition(hold)) << "a unit outside any hold keeps the condition";
  EXPECT_FALSE(held->has_condition(hold));
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(dynamic_cast<act::actor_condition_t&>(*orders[0]).unit, held->id);

  orders.clear();
  // No unit has record 999, so the removal result is empty and no order follows from it.
  act::emit_unit_actor_removals(remove_units_of_id(*system, 999), orders);
  EXPECT_TRUE(orders.empty());
  const removed_units_t removed = remove_units_of_id(*system, race_marked);
  act::emit_unit_actor_removals(removed, orders);
  std::vector<std::int32_t> erased;
  for (const auto& order : orders) erased.push_back(dynamic_cast<act::del_unit_actor_t&>(*order).unit);
  // The orders follow the sequence of the removed serials, which is why the lists are compared as
  // they are, without sorting.
  EXPECT_EQ(erased, removed.serials);
  EXPECT_EQ(erased.size(), 2u);

  // An owner that lives anchors each removal; one that has gone does not.
  // A reference whose owner has already gone, though the unit it names lives.
  const std::weak_ptr<const unit::unit_t> gone =
      std::shared_ptr<const unit::unit_t>(std::make_shared<int>(0), holder.get());
  struct case_t {
    std::weak_ptr<const unit::unit_t> owner;
    std::int32_t anchor;
  };
  // The aliasing pointer behind gone stores the holder's address but shares ownership of a
  // temporary int. That int dies with its statement, so the reference is expired although the
  // holder is alive.
  for (const case_t& c : {case_t{holder, holder->id}, case_t{gone, 0}}) {
    orders.clear();
    act::emit_unit_actor_removals(removed, orders, c.owner);
    ASSERT_EQ(orders.size(), removed.serials.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
      const auto& order = dynamic_cast<act::del_unit_actor_t&>(*orders[i]);
      // With a living owner the order's unit is the owner and erased names the removed unit.
      // Without one the removed unit moves into the unit field itself, so a reader of the order
      // has to tell the two forms apart.
      EXPECT_EQ(c.anchor != 0 ? order.erased : order.unit, removed.serials[i]);
      if (c.anchor != 0) EXPECT_EQ(order.unit, c.anchor);
    }
  }
}

TEST_F(ReservedUnits, RemovingUnitsOfARecordLeavesNoTraceOfThem)
{
  const auto holder = add(race_enemy, {2, 2});
  const auto other = add(race_enemy, {4, 2});
  const auto held = add(race_marked, {3, 2});
  unit::make_hug(*held, *holder);
  const std::int32_t generation = system->registry.unit_generation();

  const removed_units_t none = remove_units_of_id(*system, 999);
  EXPECT_FALSE(none.removed);
  // A removal that finds nothing must not move the generation.
  EXPECT_EQ(system->registry.unit_generation(), generation);

  const removed_units_t removed = remove_units_of_id(*system, race_enemy);
  EXPECT_TRUE(removed.removed);
  EXPECT_EQ(removed.serials, (std::vector<std::int32_t>{holder->id, other->id}));
  // Two units went, yet the generation rises by one: it counts removals that took effect, not
  // units.
  EXPECT_EQ(system->registry.unit_generation(), generation + 1);
  for (const auto& gone : {holder, other}) {
    EXPECT_EQ(system->registry.units().count(gone->id), 0u);
    // Besides the unit map, the chain's two indexes and the lookup by second id have to forget the
    // unit, or a later search could still reach it.
    EXPECT_EQ(system->registry.chain().by_id.count(gone->id), 0u);
    EXPECT_EQ(system->registry.chain().chain_of_unit.count(gone->id), 0u);
    EXPECT_EQ(system->find_unit(gone->second_id, false), nullptr);
  }
  system->registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) {
    EXPECT_NE(u, holder);
    return false;
  });
  // The hug is undone from both ends. The test's own pointer keeps the removed holder alive, so
  // its side can still be read.
  EXPECT_EQ(unit::hug_holder_of(*held), nullptr) << "the held unit is let go";
  EXPECT_EQ(holder->hug, nullptr);

  // The counter skips 0 when it wraps.
  system->registry.set_unit_generation(-1);
  // The held unit is still registered, so this removal takes effect and steps the generation from
  // -1 past 0 to 1.
  EXPECT_TRUE(remove_units_of_id(*system, race_marked).removed);
  EXPECT_EQ(system->registry.unit_generation(), 1);
}

TEST_F(ReservedUnits, AUnitPutBackTakesTheNearestFreeCellOrItsStartWhenNoneIsFree)
{
  const auto unit = add(race_one_cell, {5, 5});
  const auto blocker = add(race_one_cell, {5, 4});
  // The unit has to be off the grid here, since one that stands on the grid is left where it is.
  // The entry's cell 5,4 belongs to the blocker, so the nearest free cell is at most one step away
  // in x and y.
  unit->set_position({-100, -100});
  const data::reserve_t<3> entry = entry_for(*unit, {5, 4});
  const placed_back_t beside = place_unit_back(*system, entry, *unit, std::nullopt);
  EXPECT_TRUE(beside.placed);
  EXPECT_NE(unit->cell, (horizontal_t<int>{5, 4}));
  EXPECT_LE(std::max(std::abs(unit->cell.x - 5), std::abs(unit->cell.y - 4)), 1);

  // A blocker over the whole floor leaves no cell of the spiral free.
  blocker->size = 40;
  // From 0,0 a size of 40 covers cells 0 to 39 both ways. The unit is then placed on the entry's
  // cell 5,4 all the same, overlapping the blocker.
  blocker->set_position({0, 0});
  unit->set_position({-100, -100});
  const placed_back_t blocked = place_unit_back(*system, entry, *unit, std::nullopt);
  EXPECT_TRUE(blocked.placed);
  EXPECT_EQ(unit->area(), (h_rect_t<int>{5, 4, 6, 5}));
}

TEST_F(ReservedUnits, OnlyADiagonalDisplacementTurnsTheUnit)
{
  const auto unit = add(race_one_cell, {5, 5});
  const data::reserve_t<3> entry = entry_for(*unit, {5, 5});
  // Against the unit's cell 5,5 this area lies one cell off in x alone, so the direction stays 4.
  // The area at 6,6 is off in both x and y, which turns the unit to 3.
  const placed_back_t straight = place_unit_back(*system, entry, *unit, h_rect_t<int>{6, 5, 7, 6});
  EXPECT_FALSE(straight.placed) << "a unit on the grid stays where it is";
  EXPECT_FALSE(straight.turned);
  EXPECT_EQ(unit->dir, 4);
  const placed_back_t diagonal = place_unit_back(*system, entry, *unit, h_rect_t<int>{6, 6, 7, 7});
  EXPECT_TRUE(diagonal.turned);
  EXPECT_EQ(unit->dir, 3);
}

TEST_F(ReservedUnits, ASetAsideUserComesBackWhereItStood)
{
  const auto unit = add(race_one_cell, {5, 5});
  act::action_t order;
  combatant_t user(unit);
  const info::skillinf_t record = info::make_program_skill_record(89);
  skill_use_t use(&record, 0, {}, false);
  reset_hunger_t action(&order, &user, nullptr, &use, &record, nullptr);
  set_unit_aside(order, action);
  EXPECT_EQ(unit->area(), (h_rect_t<int>{-100, -100, -99, -99}));
  EXPECT_EQ(order.new_area, unit->area());

  // The order's user area and the entry name the same cell, so there is no displacement and the
  // user's direction isn't set.
  order.user_area = {5, 5, 6, 6};
  return_reserved_unit(*system, entry_for(*unit, {5, 5}), order);
  EXPECT_EQ(unit->area(), (h_rect_t<int>{5, 5, 6, 6}));
  EXPECT_EQ(order.new_area, unit->area());
  EXPECT_FALSE(order.user_dir_set);
}

TEST_F(ReservedUnits, BetweenTurnsEachUnitPutBackStandsOnItsCellOnce)
{
  struct case_t {
    bool unit_aside;
    int second;  // 0 none, 1 another unit set aside, 2 the entry's unit
    int moves;
  };
  // Traced: an aside unit alone gives one move; a unit on the grid stays, leaving the move of the
  // second; two aside units give two moves; and a second that is the entry's own unit is already
  // back after the first move, so it isn't moved again.
  for (const case_t c : {case_t{true, 0, 1}, case_t{false, 1, 1}, case_t{true, 1, 2}, case_t{true, 2, 1}}) {
    system = &open_battle(floor_fixed);
    ASSERT_TRUE(system->strata.load_stratum(false));
    const auto unit = add(race_one_cell, {5, 5});
    const auto other = add(race_one_cell, {2, 2});
    if (c.unit_aside) unit->set_position({-100, -100});
    // The other unit is set aside in every case, even where it isn't passed as second, so an order
    // that moved it there would break the count.
    other->set_position({-100, -100});
    unit::unit_t* second = c.second == 1 ? other.get() : c.second == 2 ? unit.get() : nullptr;
    act::order_list_t orders;
    act::return_units_with_moves(entry_for(*unit, {5, 4}), orders, *system, second);
    ASSERT_EQ(int(orders.size()), c.moves) << c.unit_aside << " " << c.second;
    for (const auto& order : orders) {
      const auto& move = dynamic_cast<act::imm_move_t&>(*order);
      const auto moved = move.unit == unit->id ? unit : other;
      EXPECT_EQ((horizontal_t<int>{move.cell_x, move.cell_y}), moved->cell);
      // A unit still aside would have x at -100.
      EXPECT_GE(moved->cell.x, 0);
      EXPECT_EQ(move.direction, moved->dir);
    }
    if (c.second == 1) {
      // The second unit's move comes after that of the entry's unit.
      EXPECT_EQ(dynamic_cast<act::imm_move_t&>(*orders.back()).unit, other->id);
    }
  }
}

TEST_F(ReservedUnits, TheHungerStartsOver)
{
  const auto unit = add(race_one_cell, {5, 5});
  system->party.set_hunger(150);
  const info::skillinf_t record = info::make_program_skill_record(83);
  skill_use_t use(&record, 0, {}, false);
  auto run = run_skill_use(use, unit, {});
  // Hunger starts at 150 and the target list is empty, so the reset to 0 and the result 2 come
  // from the user alone.
  EXPECT_EQ(system->party.hunger(), 0);
  EXPECT_EQ(run->order.result, 2);
}

}  // namespace
}  // namespace tobiro::battle::logic
