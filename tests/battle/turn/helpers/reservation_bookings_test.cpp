/*
 * Checks how reservations are booked, cancelled and carried through a save. Bookings go into a map
 * keyed by kind that can hold several records per kind, and book_reservation returns a reference
 * to the new record, which the tests read or damage on purpose. Cancelling has to apply the same
 * id rule as booking, or a booked skill could not be found again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/turn/helpers/reservation_bookings.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;

// Bit 23 is 0x00800000; clearing it turns this id into 0x22000031.
constexpr std::int32_t skill_with_bit_23 = 0x22800031;

TEST(Reservations, BookingFillsTheRecordOfItsKind)
{
  data::reserve_map_t map;
  const data::reserve_t<0>& plain = book_reservation(map, {1, 7, skill_with_bit_23, 0, 0});
  EXPECT_EQ(plain.values[reserve_owner], 7);
  EXPECT_EQ(plain.values[reserve_id], 0x22000031) << "without a flag word the skill id loses bit 23";
  // The duration is stored as twice the given number plus one: 0 becomes 1 here, and 3 becomes 7
  // below.
  EXPECT_EQ(plain.values[reserve_duration], 1);

  const data::reserve_t<0>& flagged = book_reservation(map, {2, 7, skill_with_bit_23, 0x12345, 3, 0x3F6});
  EXPECT_EQ(flagged.kind, 2);
  EXPECT_EQ(flagged.values[reserve_id], 0x12345) << "a flag word is booked unchanged";
  EXPECT_EQ(flagged.values[reserve_duration], 7);
  EXPECT_EQ(flagged.values[reserve_extra], 0x3F6);

  const data::reserve_t<0>& placed = book_reservation(map, {3, 8, 0x22000040, 0, 2, 0, {4, -3}});
  EXPECT_EQ(placed.values[reserve_left], 4);
  EXPECT_EQ(placed.values[reserve_top], -3);
  EXPECT_EQ(map.size(), 3u);
}

TEST(Reservations, CancellingRemovesOnlyMatchingRecordsOfItsKind)
{
  data::reserve_map_t map;
  book_reservation(map, {1, 1, 0x22000031, 0, 1});
  book_reservation(map, {2, 1, 0x22000031, 0, 1});
  book_reservation(map, {3, 1, 0x22000031, 0, 1});
  book_reservation(map, {1, 2, 0x22000032, 0, 1});
  // Same kind and id as the first record but another owner and duration, to show that neither
  // takes part in the match.
  book_reservation(map, {1, 3, 0x22000031, 0, 4});

  std::vector<std::int32_t> removed_owners;
  const auto note = [&](const data::reserve_t<0>& r) { removed_owners.push_back(r.values[reserve_owner]); };
  EXPECT_FALSE(cancel_reservations(map, 1, 0x22000099, 0, note)) << "nothing matched";
  EXPECT_EQ(map.size(), 5u);

  EXPECT_TRUE(cancel_reservations(map, 1, 0x22000031, 0, note));
  // The list also covers the failed call above: had that call reported a record, there would be
  // more than two owners.
  EXPECT_EQ(removed_owners, (std::vector<std::int32_t>{1, 3})) << "in booking order";
  EXPECT_EQ(map.count(1), 1u);
  EXPECT_EQ(map.count(2), 1u) << "other kinds with the same id stay";
  EXPECT_EQ(map.count(3), 1u);
}

TEST(Reservations, ABookingWithoutFlagWordIsCancelledByTheSameSkill)
{
  data::reserve_map_t map;
  book_reservation(map, {1, 5, skill_with_bit_23, 0, 2});
  // The raw id still has bit 23 while the stored one does not, so the match depends on cancelling
  // clearing it too. A null callback is accepted when nobody needs the removed records.
  EXPECT_TRUE(cancel_reservations(map, 1, skill_with_bit_23, 0, nullptr));
  EXPECT_TRUE(map.empty());
}

TEST(Reservations, BookingsSurviveTheSaveAndBadOnesAreDropped)
{
  data::reset_store();
  data::reserve_map_t& map = data::dung2_object().reserved;
  book_reservation(map, {2, 11, 0x22000031, 0, 3, 0x3F6});
  book_reservation(map, {3, 12, 0x22000032, 0, 0, 0, {6, 9}});
  data::reserve_t<0>& broken_owner = book_reservation(map, {1, 13, 0x22000033, 0, 1});
  // Damaged through the returned reference after a normal booking, so the bad value enters the
  // saved data.
  broken_owner.values[reserve_owner] = -4;
  data::reserve_t<0>& broken_duration = book_reservation(map, {1, 14, 0x22000034, 0, 1});
  broken_duration.values[reserve_duration] = -1;

  std::vector<std::uint8_t> saved;
  ASSERT_TRUE(data::encode_game_data(saved));
  // Emptying the store between writing and reading ensures that what is found afterwards came from
  // the saved bytes.
  data::reset_store();
  ASSERT_TRUE(data::decode_game_data(saved.data(), saved.data() + saved.size()));

  const data::reserve_map_t& back = data::dung2_object().reserved;
  ASSERT_EQ(back.size(), 2u);
  const data::reserve_t<0>& kind2 = *back.find(2)->second;
  EXPECT_EQ(kind2.values[reserve_owner], 11);
  // The stored value comes back as it was; converting it a second time would give 15.
  EXPECT_EQ(kind2.values[reserve_duration], 7);
  EXPECT_EQ(kind2.values[reserve_extra], 0x3F6);
  const data::reserve_t<0>& kind3 = *back.find(3)->second;
  EXPECT_EQ(kind3.values[reserve_left], 6);
  EXPECT_EQ(kind3.values[reserve_top], 9);
  EXPECT_EQ(back.count(1), 0u) << "a negative owner or duration is dropped on reading";
  // The store is global, so the restored bookings are cleared for the tests that follow.
  data::reset_store();
}

}  // namespace
