/*
 * Tests how results that take units off the floor or replace them are shown: the fall of a boss, a
 * split, a break apart and a morph. The tests place units in a small room, call one present
 * function, and read the suborders and participants of the order, the registry, and the list of
 * added units. Reservations, actor exits and the orders of a fall outside a use go to recorders,
 * so their calls can be compared directly. Loops that reuse a cell or the registry clear away the
 * earlier units first, or their leftovers would enter the next case.
 */
#include "battle/logic/actions/result_presentation.h"

#include <algorithm>
#include <set>

#include "battle/logic/actions/summon_world.h"
#include "battle/logic/actions/theft_world.h"
#include "battle/logic/actions/actor_exit.h"
#include "battle/logic/actions/boss_fall_orders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/reservations.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/system/boss_alive.h"
#include "game_data/store/running_battle.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// Takes the place of the filed reservations and notes what is asked for. The forms for an action
// and for fall orders write to the same two members, so a test can check either route in the same
// way. Ids gather over all calls, and a repeated id shows once.
class recording_reservations_t : public null_reservations_t {
 public:
  void carry_out(act::action_t&, const std::unordered_set<std::int32_t>& ids) override
  {
    keyed.insert(ids.begin(), ids.end());
  }
  void carry_out_all(act::action_t&) override { ++all; }
  void carry_out_orders(boss_fall_orders_t&, const std::unordered_set<std::int32_t>& ids) override
  {
    keyed.insert(ids.begin(), ids.end());
  }
  void carry_out_all_orders(boss_fall_orders_t&) override { ++all; }
  std::unordered_set<std::int32_t> keyed;
  int all = 0;
};

// Keeps the calls of a fall outside a use in three lists, one for each kind of order. The list of
// ids to wait for is copied, because it comes by reference and may be gone when the test reads it.
// The second argument of hide is not kept.
class recording_fall_t : public boss_fall_orders_t {
 public:
  void hide(std::int32_t unit_id, std::int32_t, const std::vector<std::int32_t>& after, double time) override
  {
    hidden.push_back({unit_id, after, time});
  }
  void remove_actor(std::int32_t object_id) override { removed.push_back(object_id); }
  void drop(std::int32_t unit_id, std::int32_t object_id) override { drops.emplace_back(unit_id, object_id); }
  struct hide_t {
    std::int32_t unit_id;
    std::vector<std::int32_t> after;
    double time;
  };
  std::vector<hide_t> hidden;
  std::vector<std::int32_t> removed;
  std::vector<std::pair<std::int32_t, std::int32_t>> drops;
};

// The test decides through the fading set which actors still fade; exits then lists the ids that
// were queued to leave, in call order.
class recording_exit_t : public actor_exit_t {
 public:
  bool is_fading(std::int32_t id) override { return fading.contains(id); }
  void queue_exit(std::int32_t id, std::shared_ptr<void>) override { exits.push_back(id); }
  std::set<std::int32_t> fading;
  std::vector<std::int32_t> exits;
};

// The pointers belong to the order and dangle once its suborders are cleared or the order is
// reset, so they are read before that. The order of the suborders is kept.
template <class Suborder>
std::vector<const Suborder*> suborders_of(const act::action_t& order)
{
  std::vector<const Suborder*> found;
  for (const auto& s : order.suborders)
    if (const auto* typed = dynamic_cast<const Suborder*>(s.get())) found.push_back(typed);
  return found;
}

class ResultPresentation : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    system = &room(16, 12);
    // Cleared before and after each test, since the tests count this list and units left by
    // another one would spoil the count.
    added_units().clear();
  }
  void TearDown() override
  {
    added_units().clear();
    SummonFixture::TearDown();
  }
  std::shared_ptr<test_unit_t> enemy(horizontal_t<int> at, double hp, std::uint8_t kind_flags = 1,
                                     int race = race_enemy)
  {
    auto unit = put(*system, at, 0x100, race);
    unit->hp_value = hp;
    // This is the kind byte, bits 8 to 15 of the type word, and it replaces the 1 that 0x100
    // brought. Tests pass 2 for a boss, and set it to 0 on the player to keep that unit off the
    // hostile side.
    unit->flags[1] = kind_flags;
    return unit;
  }

  // A hostile enemy carrying one item.
  std::shared_ptr<unit::enemy_unit_t> carrier(horizontal_t<int> at)
  {
    // A real enemy_unit_t and not a test unit, since the carried item has to come out of its own
    // queue. It is built directly, so it has to be entered in the registry by hand to be found
    // when the hostile side is hidden.
    auto unit = std::make_shared<unit::enemy_unit_t>(
        unit::make_unit_init(system, serial, seeds, *data::find_unitinf(race_magpie), at, 4, 0x100), 1);
    unit->flags[1] = 1;
    unit->push_item_front(make_item(item_knife));
    system->registry.units()[unit->id] = unit;
    return unit;
  }
  std::size_t lines_starting(const std::string& head) const
  {
    // rfind from position 0 can match only at the start of the line, which makes it a prefix test.
    return static_cast<std::size_t>(std::count_if(log->lines.begin(), log->lines.end(),
                                                  [&head](const std::string& l) { return l.rfind(head, 0) == 0; }));
  }

  system_t* system = nullptr;
  act::action_t order;
};

std::size_t item_count(const system_t& system)
{
  return static_cast<std::size_t>(
      std::count_if(system.registry.lowers().begin(), system.registry.lowers().end(), [](const auto& entry) {
        // An entry may be empty or lack a record, so both are checked before the id. Traps share
        // this map and are not counted.
        return entry.second && entry.second->record && entry.second->record->id == item_knife;
      }));
}

TEST_F(ResultPresentation, OnlyTheLastBossesFallHidesTheHostileSideAndTakesTypeFourObjects)
{
  recording_reservations_t filed;
  // Declared after the recorder, so it is destroyed first and the recorder is never left installed
  // after its own end.
  scoped_install<reservations_t> installed(reservations(), filed);
  auto user = put(*system, {2, 2}, type_word_player, race_player);
  user->flags[1] = 0;
  auto fallen = enemy({5, 5}, 0.0, 2);
  auto other_boss = enemy({8, 5}, 30.0, 2);
  auto minion = enemy({10, 5}, 20.0);
  system->population.add_lower(*data::find_unitinf(trap_plain), {4, 8}, 0, 0);
  std::vector<std::int32_t> hidden;
  const death_builder_t on_death = [&hidden](act::action_t&, act::participant_t& p, std::int32_t& doa, std::int32_t&,
                                             battle::unit_t*, battle::unit_t& dead, bool,
                                             std::shared_ptr<battle::unit_t>) {
    // The builder gets the participant's own doa by reference, so what it writes there lands in
    // the order.
    EXPECT_EQ(&doa, &p.doa);
    hidden.push_back(dead.id);
    return true;
  };

  EXPECT_TRUE(any_boss_alive(*system));
  EXPECT_TRUE(data::running_battle()->boss_alive()) << "the battle answers the scripts";
  // While the other boss has 30 HP, only the reservations keyed to the fallen one are carried out;
  // nothing is hidden and the order stays empty.
  present_boss_defeat(order, *user, {fallen->id}, on_death);
  EXPECT_EQ(filed.keyed, std::unordered_set<std::int32_t>{fallen->id});
  EXPECT_EQ(filed.all, 0);
  EXPECT_TRUE(order.suborders.empty());
  EXPECT_TRUE(hidden.empty());

  // A boss with half a point of HP already counts as fallen. The first boss is still in the
  // registry, so the second call hides three units: both bosses and the minion.
  other_boss->hp_value = 0.5;
  EXPECT_FALSE(data::running_battle()->boss_alive());
  present_boss_defeat(order, *user, {other_boss->id}, on_death);
  EXPECT_EQ(filed.all, 1);
  EXPECT_TRUE(system->registry.lowers().empty()) << "the type-4 trap is gone";
  ASSERT_EQ(suborders_of<act::erase_actors_t>(order).size(), 1u);
  // The order of hiding is not part of the test. Sorted ids match the list below because ids grow
  // in the order the units were made.
  std::sort(hidden.begin(), hidden.end());
  EXPECT_EQ(hidden, (std::vector<std::int32_t>{fallen->id, other_boss->id, minion->id})) << "not the player";
  for (const std::int32_t id : hidden) EXPECT_EQ(order.participants[id].doa, INT32_MIN) << id;
  EXPECT_EQ(suborders_of<act::dead_to_hide_like_so>(order).size(), 3u);
}

TEST_F(ResultPresentation, SplitPartsTakeHalfTheHpRoundedUpAndAtLeastOne)
{
  // Half of 5 is 2.5 and becomes 3; half of 0.4 is 0.2 and becomes 1, so a part never starts
  // without HP.
  for (const auto& [hp, part_hp] : std::vector<std::pair<double, double>>{{5.0, 3.0}, {0.4, 1.0}}) {
    order = {};
    added_units().clear();
    auto target_unit = enemy({6, 6}, hp, 1, race_elf);  // 50 HP at most
    combatant_t target(target_unit);
    const info::unitinf_t* part = data::find_unitinf(race_fighter);
    present_split(order, subject_in(order, *target_unit), target, {part, part});
    ASSERT_EQ(added_units().size(), 2u) << hp;
    for (const auto& made : added_units()) EXPECT_EQ(made->hp(), part_hp) << hp;
    EXPECT_EQ(target_unit->cell, (horizontal_t<int>{6, 6})) << "the target's place comes back";
    EXPECT_EQ(order.participants[target_unit->id].doa, INT32_MIN);
    EXPECT_EQ(log_texts(order, 4).size(), 1u);
    // The next pass puts a new target on the same cell, so this one has to leave the registry
    // first.
    system->registry.units().erase(target_unit->id);
  }
}

TEST_F(ResultPresentation, ABreakApartSoundsLouderAndShakesHarderForLargerTargets)
{
  struct case_t {
    std::int32_t size;
    double volume;
    double shake;  // 0: none
  };
  // Volume grows by 0.125 and shake by 0.5 with each step of size. A target of size 1 shakes
  // nothing, and then there is no shake suborder at all, not one of strength 0.
  for (const case_t c : {case_t{1, 0.75, 0.0}, {2, 0.875, 0.5}, {3, 1.0, 1.0}}) {
    order = {};
    auto target_unit = enemy({6, 6}, 10.0);
    target_unit->size = c.size;
    combatant_t target(target_unit);
    present_break_apart(order, subject_in(order, *target_unit), target, {data::find_unitinf(race_enemy)}, 1.0, 7);
    const auto sounds = suborders_of<act::sound_so>(order);
    ASSERT_EQ(sounds.size(), 1u) << c.size;
    EXPECT_EQ(sounds[0]->sound, u"sc007");
    EXPECT_FLOAT_EQ(sounds[0]->volume, static_cast<float>(c.volume)) << c.size;
    const auto shakes = suborders_of<act::shake_so>(order);
    ASSERT_EQ(shakes.size(), c.shake > 0.0 ? 1u : 0u) << c.size;
    if (!shakes.empty()) EXPECT_EQ(shakes[0]->strength, c.shake) << c.size;
    system->registry.units().erase(target_unit->id);
  }
}

TEST_F(ResultPresentation, HiddenEnemiesDropWhatTheyCarryWhenTheLastBossFalls)
{
  auto user = put(*system, {2, 2}, type_word_player, race_player);
  user->flags[1] = 0;
  auto boss = enemy({5, 5}, 0.0, 2);
  auto thief = carrier({9, 5});
  // Setting up the room and units may have written lines too; from here on the log holds what the
  // defeat itself causes.
  log->lines.clear();
  const death_builder_t on_death = [](act::action_t&, act::participant_t&, std::int32_t&, std::int32_t&,
                                      battle::unit_t*, battle::unit_t&, bool,
                                      std::shared_ptr<battle::unit_t>) { return true; };
  present_boss_defeat(order, *user, {boss->id}, on_death);
  EXPECT_EQ(item_count(*system), 1u);
  EXPECT_EQ(lines_starting("drop "), 1u) << "the item drops into place on the stage";
  EXPECT_TRUE(thief->take_queue().empty()) << "carried items leave the enemy";
  const std::vector<const act::discard_object_so*> held = suborders_of<act::discard_object_so>(order);
  ASSERT_EQ(held.size(), 1u) << "the dropped item is held until its drop has played";
  EXPECT_EQ(held[0]->variant, 7);
  ASSERT_EQ(item_count(*system), 1u);
  // No trap was placed in this test, so the first lower entry is the dropped knife, and the order
  // has to hold that very object and not a copy.
  EXPECT_EQ(held[0]->object, std::static_pointer_cast<void>(system->registry.lowers().begin()->second));
}

TEST_F(ResultPresentation, ABossFallingOutsideAUseHidesTheHostileSideInOrders)
{
  // Both passes start from an empty registry and a new recorder. The cause is the player in one
  // and null in the other.
  for (const bool caused : {false, true}) {
    recording_reservations_t filed;
    scoped_install<reservations_t> installed(reservations(), filed);
    system->registry.units().clear();
    system->registry.lowers().clear();
    auto user = put(*system, {2, 2}, type_word_player, race_player);
    user->flags[1] = 0;
    auto boss = enemy({5, 5}, 0.0, 2);
    auto other_boss = enemy({8, 5}, 30.0, 2);
    auto thief = carrier({10, 7});
    const std::int32_t trap_id = system->population.add_lower(*data::find_unitinf(trap_plain), {4, 8}, 0, 0)->id;
    const battle::unit_t* cause = caused ? user.get() : nullptr;

    recording_fall_t orders;
    present_boss_defeat_orders(orders, *boss, 0.5, cause);
    EXPECT_EQ(filed.keyed, std::unordered_set<std::int32_t>{boss->id}) << "another boss lives";
    EXPECT_TRUE(orders.hidden.empty() && orders.removed.empty());

    other_boss->hp_value = 0.0;
    present_boss_defeat_orders(orders, *other_boss, 0.5, cause);
    EXPECT_EQ(filed.all, 1);
    EXPECT_EQ(orders.removed, std::vector<std::int32_t>{trap_id});
    // The call takes the hidden units out of the unit map itself, while the orders only tell what
    // is to be shown.
    EXPECT_EQ(system->registry.units().size(), 1u) << "only the player stays in the unit map";
    ASSERT_EQ(orders.hidden.size(), 3u);
    for (const auto& hide : orders.hidden) {
      // Each hide waits for the unit itself, and for the user as well if the fall had a cause. The
      // time of 0.5 is passed on unchanged.
      const std::vector<std::int32_t> after =
          caused ? std::vector<std::int32_t>{hide.unit_id, user->id} : std::vector<std::int32_t>{hide.unit_id};
      EXPECT_EQ(hide.after, after) << caused;
      EXPECT_EQ(hide.time, 0.5);
    }
    ASSERT_EQ(item_count(*system), 1u);
    ASSERT_EQ(orders.drops.size(), 1u);
    // The trap has gone by now, so the only lower entry left is the item, paired with the id of
    // the enemy that carried it.
    EXPECT_EQ(orders.drops[0], std::make_pair(thief->id, system->registry.lowers().begin()->second->id));
  }
}

TEST_F(ResultPresentation, ANewUnitCountsAsHitExactlyWhenItsTargetDid)
{
  // The state is taken over as it is, also 0 and 3, so the new unit is not simply marked as hit.
  for (const std::int32_t state : {0, 2, 3}) {
    order = {};
    added_units().clear();
    auto target_unit = enemy({6, 6}, 10.0);
    combatant_t target(target_unit);
    act::subject_t& subject = subject_in(order, *target_unit);
    subject.state = state;
    present_morph(order, subject, target, *data::find_unitinf(race_fighter));
    ASSERT_EQ(added_units().size(), 1u) << state;
    const act::subject_t* made = order.find_subject(added_units().front()->id);
    ASSERT_NE(made, nullptr) << state;
    EXPECT_EQ(made->state, state);
    system->registry.units().erase(target_unit->id);
  }
}

// The kind byte: 1 a plain enemy, 2 a boss, 0x0C a mutant, 0x0E both.
TEST_F(ResultPresentation, ANewUnitStaysOnTheHostileSideAndIsABossOrMutantAsItsTargetWas)
{
  for (const std::uint8_t kind : {0x01, 0x02, 0x0C, 0x0E}) {
    order = {};
    added_units().clear();
    auto target_unit = enemy({6, 6}, 10.0, kind);
    combatant_t target(target_unit);
    present_morph(order, subject_in(order, *target_unit), target, *data::find_unitinf(race_fighter));
    // The kind is printed as an int because a std::uint8_t would go to the stream as a character.
    ASSERT_EQ(added_units().size(), 1u) << int(kind);
    EXPECT_EQ(added_units().front()->flags[1], kind);
    EXPECT_EQ(added_units().front()->type_word() >> 8 & 0xFF, kind);
    system->registry.units().erase(target_unit->id);
  }
}

TEST_F(ResultPresentation, ABrokenTargetLeavesThroughTheExitUnlessItsActorStillFades)
{
  recording_exit_t stage;
  scoped_install<actor_exit_t> installed(actor_exit(), stage);
  for (const bool fading : {false, true}) {
    order = {};
    stage.exits.clear();
    auto target_unit = enemy({6, 6}, 10.0);
    // Only the second pass adds an id, and its target is a new unit, so the set needs no clearing
    // between passes while the exits do.
    if (fading) stage.fading.insert(target_unit->id);
    combatant_t target(target_unit);
    present_break_apart(order, subject_in(order, *target_unit), target, {data::find_unitinf(race_enemy)}, 1.0, 0);
    EXPECT_EQ(stage.exits, fading ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{target_unit->id});
    // A target that still fades is not queued to exit; the order holds its actor in a suborder
    // instead. The erase suborder comes once in both cases.
    const auto held = suborders_of<act::show_held_actors_so>(order);
    ASSERT_EQ(held.size(), fading ? 1u : 0u) << fading;
    if (fading) {
      EXPECT_EQ(held[0]->entries.front().first, target_unit->id);
    }
    EXPECT_EQ(suborders_of<act::erase_actors_t>(order).size(), 1u) << fading;
    system->registry.units().erase(target_unit->id);
  }
}

}  // namespace
}  // namespace tobiro::battle::logic
