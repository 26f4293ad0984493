/*
 * Checks that units written into a save can be read back, and what happens to damaged or foreign
 * input. save_all writes units into one array, parse turns the bytes into a tree, and restore
 * passes one group to the maker that picks the class from the saved type. Restored units get new
 * ids from the counter, so holds between units are repaired afterwards by relink_hold with a map
 * from old to new ids. A group that cannot be placed gives null, whereas a missing or ill-typed
 * member takes its default.
 */
#include <gtest/gtest.h>

#include <deque>

#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit/unit_save.h"
#include "battle/unit/unit_world.h"
#include "game_data/record_queries.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

// Saved unit groups written and read back as the battle backup holds them.
class UnitSave : public UnitFixture {
 protected:
  void SetUp() override
  {
    UnitFixture::SetUp();
    // Restoring refuses units that do not lie on the floor, so a size has to be set before
    // anything is read back.
    stratum::set_current_floor_size(20, 20);
  }

  // The units share one root array in the order given. Each child object is ended before the next
  // begins, and finish delivers the bytes.
  std::vector<std::uint8_t> save_all(const std::vector<std::shared_ptr<battle::unit_t>>& units)
  {
    tdx_writer_t root = tdx_writer_begin_array();
    for (const auto& u : units) {
      tdx_writer_t g = tdx_writer_child_object(root);
      u->save(g);
      tdx_writer_end(g);
    }
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    return bytes;
  }

  // Takes the bytes by value and keeps them next to the parsed tree, so both last as long as the
  // test. Deques are used because adding at the end leaves references to earlier elements valid,
  // so a returned group survives later calls.
  const tdx_value_t& parse(std::vector<std::uint8_t> bytes)
  {
    buffers.push_back(std::move(bytes));
    tdx_cursor cursor = buffers.back().data();
    parsed.push_back(tdx_parse(cursor, buffers.back().data() + buffers.back().size(), false));
    return parsed.back();
  }

  // One saved group from a fixture document of members.
  const tdx_value_t& group(const fixture::tv& members) { return parse(fixture::document(members)); }

  // Through the maker the running battle restores with.
  std::shared_ptr<battle::unit_t> restore(const tdx_value_t& g, int race = race_fighter)
  {
    // The race is the caller's choice: the record passed here is the one the unit is restored
    // from.
    return unit_classes_maker().restore_unit(g, counter, *data::find_unitinf(race));
  }

  std::int32_t counter = 40;
  std::deque<std::vector<std::uint8_t>> buffers;
  std::deque<tdx_value_t> parsed;
};

TEST_F(UnitSave, MissingMembersTakeTheirDefaults)
{
  // The saved id 7 is not used again, the array under "general" is of the wrong kind, and the hold
  // has only its first two values, the held and the holder id. The remaining members are absent.
  const auto restored = std::dynamic_pointer_cast<unit_t>(
      restore(group(fixture::tv_object({{"unit", fixture::tv(7)},
                                        {"type", fixture::tv(1)},
                                        {"general", fixture::tv_array({})},
                                        {"hug2", fixture::tv_array({fixture::tv(3), fixture::tv(9)})}}))));
  ASSERT_NE(restored, nullptr);
  // The counter starts at 40, which is 0x28.
  EXPECT_EQ(restored->id, 0x20000028) << "a new id from the counter";
  EXPECT_EQ(counter, 41);
  EXPECT_EQ(restored->dir, 4);
  EXPECT_EQ(restored->stream.value(), default_stream().value());
  EXPECT_EQ(restored->general, 0);
  EXPECT_EQ(restored->area(), (h_rect_t<int>{0, 0, 1, 1}));
  ASSERT_NE(restored->hug, nullptr);
  EXPECT_EQ(restored->hug->held.id, 3);
  EXPECT_EQ(restored->hug->holder.id, 9);
  EXPECT_EQ(restored->hug->dir, -1);
  EXPECT_EQ(restored->hug->mark_a, (horizontal_t<int>{-1, -1}));
  EXPECT_EQ(restored->hug->mark_b, (horizontal_t<int>{-2, -2}));
  EXPECT_EQ(restored->hug->held_point, (horizontal_t<int>{-1, -1}));
}

TEST_F(UnitSave, TheTypeWordPicksTheClass)
{
  struct case_t {
    std::uint32_t type;
    std::int32_t unit_class;
    bool player_class;
  };
  // The last case is 0x01 with bit 0x04 added: the extra bit does not change the class.
  for (const case_t& c : {case_t{0x01, unit_type_player, true},
                          {0x02, unit_type_valet, false},
                          {0x100, unit_type_enemy, false},
                          {0x05, unit_type_player, true}}) {
    const auto u = restore(group(fixture::tv_object({{"type", fixture::tv(std::int32_t(c.type))}})));
    ASSERT_NE(u, nullptr) << c.type;
    EXPECT_EQ(u->type, c.unit_class) << c.type;
    EXPECT_EQ(dynamic_cast<player_unit_t*>(u.get()) != nullptr, c.player_class) << c.type;
  }
}

TEST_F(UnitSave, OutsideInputIsLeftOut)
{
  EXPECT_EQ(restore(group(fixture::tv_object({{"x", fixture::tv(1)}}))), nullptr) << "no type";
  // The record is two cells wide, so at x = 19 it would need cell 20 of a floor whose last cell is
  // 19. At 18 it just fits.
  const auto two_cells_at = [&](int x) {
    return restore(group(fixture::tv_object({{"type", fixture::tv(0x100)}, {"x", fixture::tv(x)}})), race_double);
  };
  EXPECT_EQ(two_cells_at(19), nullptr) << "reaching past the floor's edge";
  EXPECT_NE(two_cells_at(18), nullptr);
  EXPECT_EQ(restore(group(fixture::tv_object({{"type", fixture::tv(0x100)}, {"z", fixture::tv(-1)}}))), nullptr);

  system_t& system = open_battle();
  // Set again after the battle is opened, so that the floor is 20 x 20 whatever size the battle
  // brought.
  stratum::set_current_floor_size(20, 20);
  const auto first = restore(group(fixture::tv_object({{"type", fixture::tv(1)}})));
  ASSERT_NE(first, nullptr);
  // The second player is refused because of the one kept in the registry, so restoring the first
  // is not enough: it has to be registered too.
  system.registry.keep_player(first);
  EXPECT_EQ(restore(group(fixture::tv_object({{"type", fixture::tv(1)}}))), nullptr) << "a second player";
}

TEST_F(UnitSave, HoldsFindTheirPartnersThroughTheIdMapOrAreDropped)
{
  system_t& system = open_battle();
  const auto holder = make_unit(race_fighter, {4, 4}, &system);
  const auto held = make_unit(race_fighter, {4, 3}, &system);
  // Both units are registered under their new ids, because relinking has only ids from the map to
  // find a partner by.
  system.registry.units()[holder->id] = holder;
  system.registry.units()[held->id] = held;
  // Saved as units 100 (holder) and 200 (held), then moved along by the
  // holder: mark A differs from mark B.
  const tdx_value_t& saved =
      group(fixture::tv_array({fixture::tv(200), fixture::tv(100), fixture::tv(0), fixture::tv(4), fixture::tv(5),
                               fixture::tv(4), fixture::tv(4), fixture::tv(4), fixture::tv(3)}));
  // The hold read back still names the saved ids 200 and 100. relink_hold translates them and ties
  // both sides, so the held unit gains its role without being relinked itself.
  holder->hug = read_hug(saved);
  EXPECT_TRUE(holder->relink_hold({{100, holder->id}, {200, held->id}}));
  EXPECT_EQ(hug_role(*held), 1);
  EXPECT_EQ(hug_held(*holder->hug), held);
  EXPECT_EQ(hug_front_point(*holder->hug), (horizontal_t<int>{4, 4})) << "the saved geometry is kept";

  holder->hug = read_hug(saved);
  // Undoes the tie of the first pass, so that the failing relink starts from a held unit without a
  // partner.
  held->hug_partner.reset();
  // The map has no entry for 200. The whole hold is then dropped and the holder is free again,
  // instead of keeping half a hold.
  EXPECT_FALSE(holder->relink_hold({{100, holder->id}})) << "the held unit did not come back";
  EXPECT_EQ(holder->hug, nullptr);
  EXPECT_EQ(hug_role(*holder), 0);
}

TEST_F(UnitSave, SavingRestoringAndSavingAgainGivesTheSameBytes)
{
  // Kept so that the counter can be set back before restoring. The units then draw the same ids in
  // the same order, without which the second save would differ from the first.
  std::int32_t start = counter;
  const auto player = std::make_shared<player_unit_t>(
      make_unit_init(nullptr, counter, seeds, *data::find_unitinf(race_fighter), {3, 5}, 6, type_word_player));
  // Values other than the defaults, so that a member lost in the save would show up in the
  // comparison.
  player->general = -12345;
  player->stream.discard(3);
  const auto valet = std::make_shared<valet_unit_t>(
      make_unit_init(nullptr, counter, seeds, *data::find_unitinf(race_valet), {7, 8}, 2, type_word_valet), 42,
      chain_key_t{3, true});
  const auto enemy = std::make_shared<enemy_unit_t>(
      make_unit_init(nullptr, counter, seeds, *data::find_unitinf(race_fighter), {1, 2}, 0, type_word_enemy), 5);
  enemy->add_money(30);
  enemy->set_hp(17.5, false);
  const std::vector<std::uint8_t> first = save_all({player, valet, enemy});

  counter = start;
  std::vector<std::shared_ptr<battle::unit_t>> restored;
  const tdx_value_t& doc = parse(first);
  ASSERT_NE(doc.array(), nullptr);
  // The race is read from the group first, since the maker needs the matching record to restore
  // from.
  for (const tdx_value_t& g : *doc.array()) restored.push_back(restore(g, saved_race_member(g, 0)));
  ASSERT_EQ(restored.size(), 3u);
  EXPECT_NE(std::dynamic_pointer_cast<valet_unit_t>(restored[1]), nullptr) << "the valet comes back as a valet";
  const auto enemy_back = std::dynamic_pointer_cast<enemy_unit_t>(restored[2]);
  ASSERT_NE(enemy_back, nullptr);
  EXPECT_EQ(enemy_back->money(0), 30);
  EXPECT_EQ(enemy_back->hp(), 17.5);
  const std::vector<std::uint8_t> second = save_all(restored);
  // The form with both ends stops at the shorter buffer, so the offset in the message is valid
  // even if the lengths differ.
  const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  EXPECT_EQ(second, first) << "first difference at byte " << (differ.first - first.begin());
}

TEST_F(UnitSave, AnEnemyKeepsItsItemsAndItsSwitchedRecord)
{
  data::item_t herb(data::find_unitinf(item_herb), 0);
  herb.id = item_herb;
  data::item_t stone(data::find_unitinf(lower_stone), 0);
  stone.id = lower_stone;
  stone.set_count(3);
  // No record belongs to this id, which makes it the kind that loading cannot resolve.
  data::item_t unknown;
  unknown.id = 4242;
  unknown.set_count(1);
  // The unknown item comes before the herb, so the last list also shows that dropping one item
  // does not lose those after it.
  for (const std::vector<data::item_t>& carried : {std::vector<data::item_t>{herb}, {stone, herb}, {unknown, herb}}) {
    const auto enemy = std::make_shared<enemy_unit_t>(
        make_unit_init(nullptr, counter, seeds, *data::find_unitinf(race_enemy), {1, 2}, 0, type_word_enemy), 5);
    // Items are pushed to the front, so going through them backwards leaves them in the order of
    // carried.
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) enemy->push_item_front(*it);
    enemy->switch_record(*data::find_unitinf(race_fighter), false, false);
    const tdx_value_t& doc = parse(save_all({enemy}));
    // Restored from race_enemy, the record the unit was made with; the switch to the fighter has
    // to come out of the saved group.
    const auto back = std::dynamic_pointer_cast<enemy_unit_t>(restore(doc.array()->front(), race_enemy));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->current_record->id, race_fighter) << "switched again on reload";
    std::vector<std::int32_t> ids;
    for (const data::item_t& item : back->status().items) ids.push_back(item.id);
    std::vector<std::int32_t> expected;
    for (const data::item_t& item : carried)
      if (item.id != unknown.id) expected.push_back(item.id);
    EXPECT_EQ(ids, expected) << carried.size() << " items, an unknown kind dropped on load";
  }
}

}  // namespace
}  // namespace tobiro::battle::unit
