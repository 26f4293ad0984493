/*
 * Exercises how booked reservations run out, are settled early or are cancelled, and what each of
 * the three kinds leaves behind. Kind 1 just ends, kind 2 takes the floor objects of one record
 * off, and kind 3 puts its owner back on the field. Bookings go into the map of the global game
 * data, while units and floor objects sit in the registry of the opened battle, so a test fills
 * both before it settles anything. The second fixture reaches the same map through the skill
 * effects, which book when the turn count is 0 or more and cancel when it is -1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/movement_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/follow_up_actions.h"
#include "battle/logic/actions/reservations.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "battle/turn/helpers/reservation_bookings.h"
#include "battle/unit/unit_world.h"
#include "foundation/service_slot.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
namespace act = tobiro::battle::act;

// A kind 2 booking names one of these record ids as its extra value. The tests use 4242 for a
// record that no placed object has.
constexpr std::int32_t trap_record = 7001;
constexpr std::int32_t other_record = 7002;

// Holds the battle, two object records that differ only in their id, and one order list that is
// kept across the calls of a test.
class ReservationSettling : public battle_kit::UnitFixture {
 protected:
  void SetUp() override
  {
    UnitFixture::SetUp();
    system = &open_battle();
    // The tests compare the size and the entries of this list, so it has to start empty.
    system->registry.lowers().clear();
    trap.id = trap_record;
    other.id = other_record;
  }

  // Puts a floor object of the given record into the battle. The cell follows from the id: 101
  // lands on {1, 1} and 103 on {3, 1}, so ids with different last digits never share a cell.
  void place(std::int32_t id, const info::unitinf_t& record)
  {
    system->registry.lowers().emplace_back(
        id, std::make_shared<battle::lower_t>(battle::lower_init_t{system, id, &record, {id % 10, 1}}));
  }

  // Makes an enemy and enters it in the registry under its id, because a booking stores only the
  // owner's id. With slow_turns it carries the passive that halves the countdown step.
  std::shared_ptr<battle_kit::test_unit_t> owner_in_battle(bool slow_turns)
  {
    auto unit = make_unit(battle_kit::race_enemy, {6, 6}, system);
    if (slow_turns) unit->add_passives(battle_kit::passive_28_two);
    system->registry.units()[unit->id] = unit;
    return unit;
  }

  static data::reserve_map_t& map() { return data::dung2_object().reserved; }

  // The owners of the bookings left, in map order.
  static std::vector<std::int32_t> owners_left()
  {
    std::vector<std::int32_t> owners;
    // A null record shows up as -1 instead of being skipped, so a test notices one that stayed in
    // the map.
    for (const auto& [kind, b] : map()) owners.push_back(b ? b->values[reserve_owner] : -1);
    return owners;
  }

  // Collects the units of the removal orders in the order they were issued. Orders of other types
  // are passed over, so a test that needs the list to be empty checks orders itself.
  static std::vector<std::int32_t> removed_actors(const reservation_orders_t& orders)
  {
    std::vector<std::int32_t> ids;
    for (const auto& o : orders)
      if (const auto* removal = dynamic_cast<const act::del_unit_actor_t*>(o.get())) ids.push_back(removal->unit);
    return ids;
  }

  battle::system_t* system = nullptr;
  info::unitinf_t trap{};
  info::unitinf_t other{};
  reservation_orders_t orders;
};

TEST_F(ReservationSettling, CountdownStepsByTwoOrByOneUnderTheOwnersPassive)
{
  const auto slow = owner_in_battle(true);
  const auto plain = owner_in_battle(false);
  ASSERT_NE(slow->passive_27_28_state(), 0);
  ASSERT_EQ(plain->passive_27_28_state(), 0);
  // The fifth value n becomes a duration of 2n + 1, so 1 gives 3 and 0 gives 1.
  book_reservation(map(), {1, slow->id, 0x22000001, 0, 1});   // duration 3
  book_reservation(map(), {1, plain->id, 0x22000002, 0, 1});  // duration 3
  book_reservation(map(), {1, 999, 0x22000003, 0, 1});        // an owner no longer in the battle
  book_reservation(map(), {1, 998, 0x22000004, 0, 0});        // duration 1

  std::vector<std::vector<std::int32_t>> left;
  for (int turn = 0; turn < 3; ++turn) {
    count_down_reservations(*system, orders, nullptr);
    left.push_back(owners_left());
  }
  // The slow owner's 3 goes 2, 1, 0 and ends on the third count. The plain owner and the missing
  // 999 go 3, 1, -1 and end on the second, and 998 goes from 1 to -1 on the first. A booking ends
  // as soon as its duration is no longer positive.
  EXPECT_EQ(left, (std::vector<std::vector<std::int32_t>>{{slow->id, plain->id, 999}, {slow->id}, {}}));
  EXPECT_TRUE(orders.empty()) << "kind 1 ends without an order";
}

TEST_F(ReservationSettling, AKindTwoBookingTakesItsObjectsOffWhenItRunsOut)
{
  place(101, trap);
  place(102, other);
  place(103, trap);
  // An entry without an object must neither break the search for matching records nor outlive the
  // removal.
  system->registry.lowers().emplace_back(104, nullptr);
  book_reservation(map(), {2, 999, 0x22000001, 0, 1, trap_record});  // duration 3
  book_reservation(map(), {2, 998, 0x22000002, 0, 0, 4242});         // duration 1, nothing to take
  // Starting at -1 makes the next step land on 0, the value the serial has to leave out.
  system->registry.set_lower_serial(-1);

  count_down_reservations(*system, orders, nullptr);
  EXPECT_EQ(owners_left(), std::vector<std::int32_t>{999}) << "3 - 2 = 1 survives";
  EXPECT_TRUE(orders.empty());
  // Booking 998 has run out here, but a settlement that matches no object must leave the serial
  // alone.
  EXPECT_EQ(system->registry.lower_serial(), -1) << "nothing was taken";

  count_down_reservations(*system, orders, nullptr);
  EXPECT_TRUE(map().empty());
  EXPECT_EQ(removed_actors(orders), (std::vector<std::int32_t>{101, 103}));
  ASSERT_EQ(system->registry.lowers().size(), 1u) << "the empty entry went too";
  EXPECT_EQ(system->registry.lowers()[0].second->id, 102);
  // Two objects and the empty entry go in one settlement, yet the serial moves a single step: -1
  // would become 0 and is carried on to 1.
  EXPECT_EQ(system->registry.lower_serial(), 1) << "the revision skips 0";
}

TEST_F(ReservationSettling, AKindThreeBookingBringsItsOwnerBack)
{
  const auto owner = owner_in_battle(false);
  // Sets the owner aside by hand, at the same off-field position that the kind 3 effect uses.
  owner->set_position({-100, -100});
  // The last value is the cell to return to. The duration is 1, so a single count ends the
  // booking.
  book_reservation(map(), {3, owner->id, 0x22000001, 0, 0, 0, {6, 6}});

  count_down_reservations(*system, orders, nullptr);
  EXPECT_TRUE(map().empty());
  EXPECT_EQ(owner->area().left, 6);
  EXPECT_EQ(owner->area().top, 6);
  ASSERT_FALSE(orders.empty());
  EXPECT_NE(dynamic_cast<const act::imm_move_t*>(orders.back().get()), nullptr) << "it stands on its cell at once";
}

TEST_F(ReservationSettling, SettlingDuringAUseFiresOnlyTheNamedOwners)
{
  place(101, trap);
  place(102, other);
  // Booked in the order 5, 6, 7, 8, but the map sorts by kind and keeps insertion order within a
  // kind, hence 5, 8, 6, 7 below.
  book_reservation(map(), {1, 5, 0x22000001, 0, 4});
  book_reservation(map(), {2, 6, 0x22000002, 0, 4, trap_record});
  book_reservation(map(), {2, 7, 0x22000003, 0, 4, 4242});
  book_reservation(map(), {1, 8, 0x22000004, 0, 4});
  act::action_t action;
  action.system = system;

  // An empty owner list means nobody, not everybody; settling the whole map is a separate call.
  settle_reservations_of({}, action);
  EXPECT_EQ(owners_left(), (std::vector<std::int32_t>{5, 8, 6, 7}));

  settle_reservations_of({6, 7, 8}, action);
  EXPECT_EQ(owners_left(), std::vector<std::int32_t>{5});
  // Three bookings end here: 8 is kind 1 and has no order, 7 finds no object, and only 6 yields a
  // suborder.
  ASSERT_EQ(action.suborders.size(), 1u) << "the booking that matched no object adds nothing";
  const auto* erase = dynamic_cast<const act::erase_actors_t*>(action.suborders[0].get());
  ASSERT_NE(erase, nullptr);
  // Inside a use the objects go as one erase suborder with a list of ids, whereas the countdown
  // issues removal orders for single units.
  EXPECT_EQ(erase->units, std::vector<std::int32_t>{101});

  book_reservation(map(), {2, 9, 0x22000005, 0, 4, other_record});
  settle_all_reservations(action);
  EXPECT_TRUE(map().empty());
  // Of the two bookings left, owner 5's kind 1 adds nothing and owner 9's kind 2 adds the second
  // suborder.
  EXPECT_EQ(action.suborders.size(), 2u);
  EXPECT_TRUE(system->registry.lowers().empty());
}

TEST_F(ReservationSettling, AUnitsBookingsEndAsOrdersAndOthersStay)
{
  const auto owner = owner_in_battle(false);
  place(101, trap);
  book_reservation(map(), {2, owner->id, 0x22000001, 0, 4, trap_record});
  book_reservation(map(), {1, owner->id + 1, 0x22000002, 0, 4});
  // A null record names no owner, so it can't match the unit, and it must still be dropped without
  // being read.
  map().emplace(1, nullptr);

  settle_unit_reservations(*owner, orders, nullptr);
  EXPECT_EQ(owners_left(), std::vector<std::int32_t>{owner->id + 1}) << "a null record goes without firing";
  EXPECT_EQ(removed_actors(orders), std::vector<std::int32_t>{101});
}

// The reservation effects of a skill use, run through the installed
// bookings as the skill engine runs them before the targets.
class ReservationEffects : public ReservationSettling {
 protected:
  // Runs the effect of the variant with key, turn count and extra for `by`.
  void use(std::int32_t variant, std::int32_t skill_id, std::int32_t key, std::int32_t turns,
           const std::shared_ptr<battle_kit::test_unit_t>& by, std::int32_t extra = INT_MIN)
  {
    // A turn count of 0 or more books and -1 cancels. The key lets a later cancel find the
    // booking, and 0 means no key was given.
    info::skillinf_t record{};
    record.skill_id = skill_id;
    record.effect_kind = 86 + variant;
    record.first_param = key;
    record.int_params[0] = turns;
    record.int_params[1] = extra;
    battle::logic::combatant_t user(by);
    // The effect gets the user's area as it is before the use; a kind 3 effect may then move the
    // user.
    order.user_area = by->area();
    battle::logic::targets_t targets;
    const bool counted = variant == 1   ? run<1>(user, record, targets)
                         : variant == 2 ? run<2>(user, record, targets)
                                        : run<3>(user, record, targets);
    EXPECT_TRUE(counted) << "the effect always counts as performed";
  }

  // The variant is a template argument, so use() has to choose among three instantiations at run
  // time.
  template <std::int32_t Variant>
  bool run(battle::logic::combatant_t& user, const info::skillinf_t& record, battle::logic::targets_t& targets)
  {
    return battle::logic::reserve_t<Variant>(&order, &user, nullptr, nullptr, &record, nullptr).before_compute(targets);
  }

  std::shared_ptr<battle_kit::test_unit_t> unit_at(horizontal_t<int> cell)
  {
    auto unit = make_unit(battle_kit::race_enemy, cell, system);
    system->registry.units()[unit->id] = unit;
    return unit;
  }

  // Gives the newest booking of a kind, since equal keys keep their insertion order. At least one
  // booking of that kind must exist, or the step back lands on another kind or before the start of
  // the map.
  const data::reserve_t<0>& last_of(std::int32_t kind) { return *std::prev(map().upper_bound(kind))->second; }

  turn_reservations_t bookings;
  // Members are destroyed in reverse order, so this installation ends before the bookings object
  // it was given.
  scoped_install<battle::logic::reservations_t> installed{battle::logic::reservations(), bookings};
  // One order serves all uses of a test, so its suborders pile up and have to be counted from a
  // remembered size.
  act::action_t order;
};

TEST_F(ReservationEffects, ABookingFilesItsVariantForTheUser)
{
  const auto user = unit_at({3, 4});
  use(1, 0x22800031, 0, 0, user);
  const data::reserve_t<0>& plain = last_of(1);
  EXPECT_EQ(plain.values[reserve_owner], user->id);
  EXPECT_EQ(plain.values[reserve_id], 0x22000031) << "without a key the skill id loses bit 23";
  EXPECT_EQ(plain.values[reserve_duration], 1);

  use(2, 0x22000032, 0x5151, 3, user, trap_record);
  const data::reserve_t<0>& floor = last_of(2);
  EXPECT_EQ(floor.values[reserve_id], 0x5151);
  // Three turns give 2 * 3 + 1 = 7, and the two turns of the next booking give 5.
  EXPECT_EQ(floor.values[reserve_duration], 7);
  EXPECT_EQ(floor.values[reserve_extra], trap_record);

  use(3, 0x22000033, 0x5252, 2, user);
  const data::reserve_t<0>& aside = last_of(3);
  EXPECT_EQ(aside.values[reserve_duration], 5);
  // The cell is stored before the user is moved off the field; otherwise the booking would hold
  // -100 and there would be no way back.
  EXPECT_EQ(aside.values[reserve_left], 3);
  EXPECT_EQ(aside.values[reserve_top], 4);
  EXPECT_EQ(user->area().left, -100) << "the user waits off the field";
  EXPECT_EQ(user->area().top, -100);
  EXPECT_EQ(order.new_area.left, -100) << "the use shows it leaving";
  EXPECT_EQ(map().size(), 3u);
}

TEST_F(ReservationEffects, ACancelCarriesOutTheBookingsOfItsVariantAndKey)
{
  const auto owner = unit_at({3, 4});
  const auto canceller = unit_at({9, 9});
  place(101, trap);
  place(102, other);
  // Two bookings share the variant and two others share the key, so a cancel that looked at only
  // one of the two would end too many.
  use(2, 0x22000032, 0x5151, 4, owner, trap_record);
  use(2, 0x22000034, 0x5353, 4, owner, other_record);
  use(1, 0x22000035, 0x5151, 4, owner);
  use(3, 0x22000033, 0x5151, 4, owner);
  ASSERT_EQ(owner->area().left, -100);
  const std::size_t suborders_before = order.suborders.size();

  // Another unit does the cancelling: variant and key decide, not who made the booking.
  use(2, 0x22000040, 0x9999, -1, canceller);
  EXPECT_EQ(map().size(), 4u) << "an unknown key cancels nothing";
  EXPECT_EQ(order.suborders.size(), suborders_before);

  use(2, 0x22000040, 0x5151, -1, canceller);
  EXPECT_EQ(map().count(2), 1u) << "only the key's floor booking ends";
  EXPECT_EQ(last_of(2).values[reserve_id], 0x5353);
  ASSERT_EQ(order.suborders.size(), suborders_before + 1);
  const auto* erase = dynamic_cast<const act::erase_actors_t*>(order.suborders.back().get());
  ASSERT_NE(erase, nullptr);
  EXPECT_EQ(erase->units, std::vector<std::int32_t>{101});
  ASSERT_EQ(system->registry.lowers().size(), 1u);
  EXPECT_EQ(system->registry.lowers()[0].second->id, 102);
  EXPECT_EQ(map().count(1), 1u) << "other variants with the same key stay";
  EXPECT_EQ(map().count(3), 1u);
  EXPECT_EQ(owner->area().left, -100);

  use(3, 0x22000041, 0x5151, -1, canceller);
  EXPECT_EQ(map().count(3), 0u);
  EXPECT_GE(owner->area().left, 0) << "the owner is back on the field";
  EXPECT_GE(owner->area().top, 0);
  // The area shown is that of the returning owner, not of the unit that used the skill.
  EXPECT_EQ(order.new_area.left, owner->area().left) << "the use shows where it stands";
  EXPECT_EQ(order.new_area.top, owner->area().top);
}

}  // namespace
