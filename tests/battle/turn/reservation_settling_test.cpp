/*
 * Books reservations in a shared map and checks how ending them changes the map, the battle's
 * lowers and the orders given. Kind 1 ends silently, kind 2 takes away the lowers that have its
 * record, and kind 3 puts its owner back on a cell. The countdown and the settling of one unit add
 * plain orders to a list, while settling inside an action adds suborders to that action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/act/movement_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "battle/turn/helpers/reservations.h"
#include "battle/unit/unit_world.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
namespace act = tobiro::battle::act;

constexpr std::int32_t trap_record = 7001;
constexpr std::int32_t other_record = 7002;

class ReservationSettling : public battle_kit::UnitFixture {
 protected:
  void SetUp() override
  {
    UnitFixture::SetUp();
    system = &open_battle();
    system->lowers.clear();
    trap.id = trap_record;
    other.id = other_record;
  }

  void place(std::int32_t id, const info::unitinf_t& record)
  {
    // The lower is given a pointer to the record, so pass one that stays in place, such as trap or
    // other. The id's last digit is the column: 101 stands at {1, 1}.
    system->lowers.emplace_back(
        id, std::make_shared<battle::lower_t>(battle::lower_init_t{system, id, &record, {id % 10, 1}}));
  }

  std::shared_ptr<battle_kit::test_unit_t> owner_in_battle(bool slow_turns)
  {
    auto unit = make_unit(battle_kit::race_enemy, {6, 6}, system);
    // Makes the owner's bookings count down by 1 a turn where others lose 2.
    if (slow_turns) unit->add_passives(battle_kit::passive_28_two);
    system->units[unit->id] = unit;
    return unit;
  }

  static data::reserve_map_t& map() { return data::dung2_object().reserved; }

  // The owners of the bookings left, in map order.
  static std::vector<std::int32_t> owners_left()
  {
    std::vector<std::int32_t> owners;
    // A null booking shows up as -1, so a leftover one is still visible in the comparison.
    for (const auto& [kind, b] : map()) owners.push_back(b ? b->values[reserve_owner] : -1);
    return owners;
  }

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

// From 3, the slowed owner's booking goes 2, 1, 0 and ends on the third turn, while the plain one
// goes 1, -1 and ends on the second. An owner who has left the battle counts as plain, and a
// duration of 1 ends on the first turn.
TEST_F(ReservationSettling, CountdownStepsByTwoOrByOneUnderTheOwnersPassive)
{
  const auto slow = owner_in_battle(true);
  const auto plain = owner_in_battle(false);
  ASSERT_NE(slow->passive_27_28_state(), 0);
  ASSERT_EQ(plain->passive_27_28_state(), 0);
  book_reservation(map(), {1, slow->id, 0x22000001, 0, 1});   // duration 3
  book_reservation(map(), {1, plain->id, 0x22000002, 0, 1});  // duration 3
  book_reservation(map(), {1, 999, 0x22000003, 0, 1});        // an owner no longer in the battle
  book_reservation(map(), {1, 998, 0x22000004, 0, 0});        // duration 1

  std::vector<std::vector<std::int32_t>> left;
  for (int turn = 0; turn < 3; ++turn) {
    count_down_reservations(*system, orders, nullptr);
    left.push_back(owners_left());
  }
  EXPECT_EQ(left, (std::vector<std::vector<std::int32_t>>{{slow->id, plain->id, 999}, {slow->id}, {}}));
  EXPECT_TRUE(orders.empty()) << "kind 1 ends without an order";
}

TEST_F(ReservationSettling, AKindTwoBookingTakesItsObjectsOffWhenItRunsOut)
{
  place(101, trap);
  place(102, other);
  place(103, trap);
  // An entry without an object matches no record, but it is swept out when the booking takes its
  // objects.
  system->lowers.emplace_back(104, nullptr);
  book_reservation(map(), {2, 999, 0x22000001, 0, 1, trap_record});  // duration 3
  book_reservation(map(), {2, 998, 0x22000002, 0, 0, 4242});         // duration 1, nothing to take
  // The next step from -1 would land on 0, which is skipped, so taking objects once has to give 1.
  system->lower_serial = -1;

  count_down_reservations(*system, orders, nullptr);
  EXPECT_EQ(owners_left(), std::vector<std::int32_t>{999}) << "3 - 2 = 1 survives";
  EXPECT_TRUE(orders.empty());
  EXPECT_EQ(system->lower_serial, -1) << "nothing was taken";

  // 1 - 2 is below zero, so the booking fires: 101 and 103 carry its record and get a removal
  // order each, while 102 has another record and stays.
  count_down_reservations(*system, orders, nullptr);
  EXPECT_TRUE(map().empty());
  EXPECT_EQ(removed_actors(orders), (std::vector<std::int32_t>{101, 103}));
  ASSERT_EQ(system->lowers.size(), 1u) << "the empty entry went too";
  EXPECT_EQ(system->lowers[0].second->id, 102);
  EXPECT_EQ(system->lower_serial, 1) << "the revision skips 0";
}

TEST_F(ReservationSettling, AKindThreeBookingBringsItsOwnerBack)
{
  const auto owner = owner_in_battle(false);
  // Moved off the board first, so that standing at {6, 6} afterwards can only come from the
  // booking's cell.
  owner->set_position({-100, -100});
  book_reservation(map(), {3, owner->id, 0x22000001, 0, 0, 0, {6, 6}});

  count_down_reservations(*system, orders, nullptr);
  EXPECT_TRUE(map().empty());
  EXPECT_EQ(owner->area().left, 6);
  EXPECT_EQ(owner->area().top, 6);
  ASSERT_FALSE(orders.empty());
  EXPECT_NE(dynamic_cast<const act::imm_move_t*>(orders.back().get()), nullptr) << "it stands on its cell at once";
}

// No countdown runs here; being named is enough to end a booking. Owner 8 has kind 1 and 7 matches
// no object, so of the three only 6 adds a suborder.
TEST_F(ReservationSettling, SettlingDuringAUseFiresOnlyTheNamedOwners)
{
  place(101, trap);
  place(102, other);
  book_reservation(map(), {1, 5, 0x22000001, 0, 4});
  book_reservation(map(), {2, 6, 0x22000002, 0, 4, trap_record});
  book_reservation(map(), {2, 7, 0x22000003, 0, 4, 4242});
  book_reservation(map(), {1, 8, 0x22000004, 0, 4});
  act::action_t action;
  // The action carries the battle in which the objects are looked up, so it must be set before
  // settling.
  action.system = system;

  settle_reservations_of({}, action);
  // The map is ordered by kind first and by booking order within a kind, so 8 comes before 6.
  EXPECT_EQ(owners_left(), (std::vector<std::int32_t>{5, 8, 6, 7}));

  settle_reservations_of({6, 7, 8}, action);
  EXPECT_EQ(owners_left(), std::vector<std::int32_t>{5});
  ASSERT_EQ(action.suborders.size(), 1u) << "the booking that matched no object adds nothing";
  const auto* erase = dynamic_cast<const act::erase_actors_t*>(action.suborders[0].get());
  ASSERT_NE(erase, nullptr);
  EXPECT_EQ(erase->units, std::vector<std::int32_t>{101});

  book_reservation(map(), {2, 9, 0x22000005, 0, 4, other_record});
  // Ends the bookings of 5 and 9; only the one of 9 has an object to take, hence one more
  // suborder.
  settle_all_reservations(action);
  EXPECT_TRUE(map().empty());
  EXPECT_EQ(action.suborders.size(), 2u);
  EXPECT_TRUE(system->lowers.empty());
}

TEST_F(ReservationSettling, AUnitsBookingsEndAsOrdersAndOthersStay)
{
  const auto owner = owner_in_battle(false);
  place(101, trap);
  book_reservation(map(), {2, owner->id, 0x22000001, 0, 4, trap_record});
  book_reservation(map(), {1, owner->id + 1, 0x22000002, 0, 4});
  // Has no owner to compare, and settling any unit clears it away.
  map().emplace(1, nullptr);

  settle_unit_reservations(*owner, orders, nullptr);
  EXPECT_EQ(owners_left(), std::vector<std::int32_t>{owner->id + 1}) << "a null record goes without firing";
  EXPECT_EQ(removed_actors(orders), std::vector<std::int32_t>{101});
}

}  // namespace
