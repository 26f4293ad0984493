/*
 * Drives the camp's gateway object directly, with no menu open, against the global game data store
 * and a small set of fixture records. A test writes the store sections it needs, calls the
 * gateway, then checks both the returned code or count and what is left in the store. Inventory
 * entries are addressed by their index in the live list, so an erased entry shifts the ones behind
 * it. The later tests cover the curse rules, the marking of changed sections for saving, and the
 * calls that do nothing outside a battle.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/camp_party_operations.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"
#include "game_data/store/value_tables.h"
#include "camp/data/camp_io.h"
#include "camp_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::data;
using namespace fixture;
using camp::io_t;

class CampIo : public testing::Test {
 protected:
  void SetUp() override
  {
    // The records are written once per process behind a static guard, while the store is reset for
    // each test. A test may therefore change the store freely, but must not count on records of
    // its own.
    install_camp_world();
    reset_store();
  }
  static std::vector<item_t>& inventory() { return item_section_for_change(game_data_store().items).items; }
  static item_t make(std::int32_t id, std::int32_t count = 1)
  {
    item_t item(find_unitinf(id), 2);
    // The field holds an owner for an individual piece and a count for a stack, so a count is
    // written only to stacks. For a sword the count argument is ignored.
    if (!item.individual()) item.owner_or_count = count;
    return item;
  }
  static item_t worn(std::int32_t id, std::int32_t owner, std::int32_t level = 0)
  {
    item_t item = make(id);
    // Owner 0 means nobody wears the piece, so the helper also builds a spare with a level.
    item.owner_or_count = owner;
    item.level_or_rot.level = level;
    return item;
  }
  camp::camp_io_t io_;
};

TEST_F(CampIo, GaugesStandAtTheStoredValues)
{
  status_t& status = status_section_for_change();
  status.mp = 30;
  status.tp = 5;
  status.hp = -3.0;
  // With a limit of 0 the gauge shows 0 although 30 is stored; with 20 the stored 30 is cut to 20.
  // TP keeps a maximum of at least 1, and negative hit points show as 0.
  set_integer_value(14, 0);
  EXPECT_EQ(io_.player_mp().current, 0) << "no MP limit";
  set_integer_value(14, 20);
  EXPECT_EQ(io_.player_mp().current, 20);
  EXPECT_EQ(io_.player_mp().maximum, 20);
  EXPECT_EQ(io_.player_tp().maximum, 1) << "no TP limit configured";
  EXPECT_EQ(io_.player_hp().current, 0.0);
}

TEST_F(CampIo, LevelInfoShowsTheNextLevelOnlyBelowTheCap)
{
  const struct {
    std::int32_t level, experience, shown_experience, needed;
  } rows[] = {{2, 150, 150, 150}, {3, 700, 700, 1}, {player_level_cap, 900, 0, 0}};
  // Level 2 with 150 experience needs 300 - 150 = 150 more. Level 3 with 700 has already passed
  // the 600 of the next level, so the difference of -100 is shown as 1. At the cap of 4 both
  // numbers become 0, whatever is stored.
  for (const auto& row : rows) {
    pc_section_for_change() = {row.level, row.level, row.experience};
    const level_info_t info = io_.player_level_info();
    EXPECT_EQ(info.level, row.level);
    EXPECT_EQ(info.experience, row.shown_experience) << row.level;
    EXPECT_EQ(info.needed, row.needed) << row.level;
    EXPECT_EQ(info.valid, 1);
  }
}

TEST_F(CampIo, BaseStatsGrowWithThePlayersLevel)
{
  const struct {
    std::int32_t player_level;
    double hp_of_20;
  } rows[] = {{1, 40.0}, {3, 90.0}};
  // Unit 20 has its record's 40 hit points at player level 1 and grows only above it. Unit 10
  // names no growth record and keeps its stats at both levels, and an unknown id gives an all-zero
  // block.
  for (const auto& row : rows) {
    pc_section_for_change() = {row.player_level, row.player_level, 0};
    EXPECT_EQ(io_.unit_base_stats(20)[0], row.hp_of_20) << row.player_level;
    EXPECT_EQ(io_.unit_base_stats(10), (stat_block_t{100, 10, 8, 6})) << "no growth record";
  }
  EXPECT_EQ(io_.unit_base_stats(999), stat_block_t{});
}

// Player 10 wears a level 5 sword, which adds 5 to its second stat.
TEST_F(CampIo, UnitStatusShowsWhatAPieceWouldChange)
{
  // Integer value 0 selects the unit that player_status reports on, which is why the call near the
  // end gives the same result as asking for unit 10.
  set_integer_value(0, 10);
  inventory() = {worn(sword, 10, 5), worn(sword, 0, 9), make(potion)};
  const item_t worn_sword = inventory()[0], spare = inventory()[1], stack = inventory()[2];
  // The change is measured against what is worn now: the level 9 spare replacing the level 5 sword
  // gives 9 - 5 = 4, and taking the worn sword off gives -5. A stack or no item changes nothing.
  // The stats themselves stay the current ones, 10 + 5 = 15 in the second place.
  const struct {
    const item_t* item;
    bool replace;
    std::array<std::int32_t, 4> change;
    bool colour_kept;
  } rows[] = {
      {nullptr, true, {0, 0, 0, 0}, false},
      {&spare, true, {0, 4, 0, 0}, true},
      {&worn_sword, false, {0, -5, 0, 0}, false},
      {&stack, true, {0, 0, 0, 0}, false},
  };
  for (const auto& row : rows) {
    // The colour is passed by reference and comes back as 0 unless the row keeps it, so it has to
    // be set again for each row.
    std::uint32_t colour = 0xFF00FF00u;
    const unit_status_t status = unit_status(10, row.item, row.replace, colour);
    EXPECT_EQ(status.stats, (std::array<std::int32_t, 4>{100, 15, 8, 6}));
    EXPECT_EQ(status.change, row.change) << (row.item != nullptr) << row.replace;
    EXPECT_EQ(colour != 0, row.colour_kept) << (row.item != nullptr) << row.replace;
    EXPECT_FALSE(status.weapon.empty());
    EXPECT_TRUE(status.protection.empty() && status.accessory.empty());
  }
  EXPECT_EQ(io_.player_status(&spare, true, 0).change, (std::array<std::int32_t, 4>{0, 4, 0, 0}));
  EXPECT_TRUE(io_.unit_status(20, nullptr, false, 0).weapon.empty()) << "20 wears nothing";
}

TEST_F(CampIo, SkillListsFollowTheBestLevelAndTheParty)
{
  set_integer_value(0, 10);
  // An entry points either to a plain skill or to a pair skill, so the pair is read only when the
  // skill pointer is null.
  auto ids = [](const io_t::skill_list_t& list) {
    std::vector<std::int32_t> out;
    for (const data::skill_list_entry_t& e : list)
      out.push_back(e.skill != nullptr ? e.skill->skill_id : e.pair->skill_id);
    return out;
  };
  auto targets = [](const pair_skill_map_t& map) {
    std::vector<std::int32_t> out;
    for (const auto& [target, skills] : map)
      for (const auto& [skill, record] : skills) out.push_back(skill);
    return out;
  };
  // Skills 500 and 501 come from player 10 alone; 77, 79 and 88 need player 20 in the party too.
  // At best level 12 both master skills are out of range and the pair skill moves from 77 to 79.
  // Skill 89 is never listed.
  const struct {
    std::set<std::int32_t> players;
    std::int32_t best_level;
    std::vector<std::int32_t> learnable, pairs, level_skills;
  } rows[] = {
      {{10}, 5, {500}, {}, {}},
      {{10, 20}, 5, {500, 88}, {77}, {77}},
      {{10, 20}, 12, {}, {79}, {79}},
      {{10, 20}, 7, {501, 88}, {77}, {77}},
  };
  for (const auto& row : rows) {
    player_section_get() = {row.players.begin(), row.players.end()};
    // The current level stays at 1 in each row, so only the best level reached can explain the
    // different lists.
    pc_section_for_change() = {1, row.best_level, 0};
    EXPECT_EQ(ids(io_.learnable_skills()), row.learnable) << row.players.size() << " " << row.best_level;
    EXPECT_EQ(ids(io_.pair_skills()), row.pairs) << row.players.size() << " " << row.best_level;
    EXPECT_EQ(targets(io_.level_skills()), row.level_skills) << row.players.size() << " " << row.best_level;
  }
  // Reads the state left by the last row of the table, where the list is 501 then 88. A row added
  // after it must also end with a pair skill.
  const data::skill_list_entry_t pair = io_.learnable_skills().back();
  EXPECT_EQ(pair.flag, 1) << "learnable pair rows carry the flag";
}

TEST_F(CampIo, RemovingUnitsFromAStack)
{
  item_section_t& items = game_data_store().items;
  inventory() = {make(potion, 5)};
  const io_t::counted_t some = io_.remove_at(items, 0, 3);
  EXPECT_EQ(some.code, io_t::done);
  EXPECT_EQ(some.count, 3);
  EXPECT_EQ(inventory()[0].owner_or_count, 2);
  inventory() = {make(potion, 5)};
  // The count is what was really taken: 9 asked of a stack of 5 gives 5. The emptied entry leaves
  // the list, so index 0 no longer names anything.
  EXPECT_EQ(io_.remove_at(items, 0, 9).count, 5);
  EXPECT_TRUE(inventory().empty());
  EXPECT_FALSE(io_.can_remove_at(items, 0));
}

TEST_F(CampIo, ChangingAnItemLevelStopsAtTheCap)
{
  item_section_t& items = game_data_store().items;
  const struct {
    std::int32_t level, delta, code, change, after;
  } rows[] = {{98, 5, 2, 1, 99}, {99, 1, 2, 0, 99}, {-99, -1, 2, 0, -99}, {3, -5, 2, -5, -2}, {3, 0, -1, 0, 3}};
  // Levels run from -99 to 99, and the count returned is the step really made: 98 + 5 stops at 99,
  // a change of 1. Code 2 also comes back at the cap with a change of 0, so the code alone does
  // not tell whether the level moved. A delta of 0 gives -1.
  for (const auto& row : rows) {
    inventory() = {worn(sword, 0, row.level)};
    const io_t::counted_t r = io_.change_item_level(items, 0, row.delta);
    EXPECT_EQ(r.code, row.code) << row.level << " " << row.delta;
    EXPECT_EQ(r.count, row.change) << row.level << " " << row.delta;
    EXPECT_EQ(inventory()[0].level_or_rot.level, row.after);
  }
  inventory() = {make(potion)};
  EXPECT_FALSE(io_.can_change_item_level(items, 0, 1));
}

TEST_F(CampIo, UsingAnItemConsumesOneUnit)
{
  inventory() = {make(scroll, 2), make(sword), make(potion)};
  EXPECT_TRUE(io_.can_use_item(0));
  EXPECT_FALSE(io_.can_use_item(2)) << "a good without a use";
  const item_t target = make(sword);
  EXPECT_EQ(io_.use_item(1, 0, &target, &target), io_t::refused) << "individual";
  EXPECT_EQ(io_.use_item(0, 0, nullptr, &target), io_t::refused) << "no target";
  // The refusals above consumed nothing: the stack of 2 still gives one partial use and then the
  // use that erases the entry.
  EXPECT_EQ(io_.use_item(0, 0, &target, &target), io_t::partial);
  EXPECT_EQ(io_.use_item(0, 0, &target, &target), io_t::erased);
  EXPECT_EQ(inventory().size(), 2u);
}

TEST_F(CampIo, EquippingInTheCampNeverCurses)
{
  inventory() = {make(cursed_sword)};
  EXPECT_TRUE(io_.can_equip({10, 0}, false));
  // The pair is the unit and the inventory index. Equipping writes the unit into the owner field
  // and leaves the cursed flag clear even though this record is always cursed.
  EXPECT_EQ(io_.equip({10, 0}, 0), io_t::done);
  EXPECT_EQ(inventory()[0].owner_or_count, 10);
  EXPECT_FALSE(inventory()[0].cursed());
  EXPECT_EQ(io_.unequip({10, 0}), io_t::done);
  EXPECT_EQ(inventory()[0].owner_or_count, 0);
}

TEST_F(CampIo, AWornCurseBlocksUnlessAccepted)
{
  item_t cursed = worn(cursed_sword, 10);
  // The flag is set by hand because equipping through the gateway does not set it.
  cursed.flags |= item_flag_cursed;
  inventory() = {cursed, make(sword)};
  // Only the first answer depends on whether the curse is accepted; the second is true both times.
  EXPECT_EQ(io_.equip_checks(1, false), std::make_pair(false, true));
  EXPECT_EQ(io_.equip_checks(1, true), std::make_pair(true, true));
  EXPECT_FALSE(io_.can_unequip({10, 0}, false));
  EXPECT_TRUE(io_.can_unequip({10, 0}, true));
  EXPECT_FALSE(io_.can_remove_at(game_data_store().items, 0));
  EXPECT_FALSE(io_.can_transfer(game_data_store().strage, game_data_store().items, 0));
  // The destination comes before the source. Index 1 is the plain sword, so here the refusal is
  // due to the lists being the same and not to a curse.
  EXPECT_FALSE(io_.can_transfer(game_data_store().items, game_data_store().items, 1)) << "the same list";
}

// A camp change must reach the next save even when the section came from a
// loaded game and was never read: each change re-encodes its section.
TEST_F(CampIo, EveryChangeMarksItsSectionForTheNextSave)
{
  item_section_t& items = game_data_store().items;
  item_section_t& storage = game_data_store().strage;
  const struct {
    const char* what;
    std::function<void()> change;
  } rows[] = {
      {"remove", [&] { io_.remove_at(items, 1, 1); }},
      {"level", [&] { io_.change_item_level(items, 0, 1); }},
      {"use",
       [&] {
         const item_t target = make(sword);
         io_.use_item(2, 0, &target, &target);
       }},
      {"equip",
       [&] {
         io_.equip({10, 0}, 0);
       }},
      {"transfer", [&] { io_.transfer(storage, items, 1, false); }},
  };
  for (const auto& row : rows) {
    // Refilled for each row, because the changes use fixed indexes: 0 the sword, 1 the potions, 2
    // the scrolls. A new row must really alter one of these three entries.
    inventory() = {worn(sword, 0, 3), make(potion, 5), make(scroll, 2)};
    const section_bytes_t saved = item_section_bytes(items);
    items.assign_bytes(saved.data(), saved.data() + saved.size());
    // Puts the section in the state of a freshly loaded game. Without this check a section that
    // was already out of date would let each row pass.
    ASSERT_TRUE(items.bytes_current());
    row.change();
    EXPECT_FALSE(items.bytes_current()) << row.what;
    // Catches a call that marks the section as changed but leaves its contents as they were.
    EXPECT_NE(item_section_bytes(items), saved) << row.what;
  }
}

TEST_F(CampIo, BattleOnlyOperationsAreUnavailable)
{
  bool flag = false;
  const item_t item = make(potion);
  const io_t::result_id results[] = {
      io_.use_deviltry(1, 0),
      io_.summon(1, 2, 3),
      io_.food_to_sweets(1, 2, 3),
      io_.use_skill(1, 0),
      io_.use_underfoot(item, 0, nullptr, nullptr),
      io_.handle_underfoot(item, flag, 0, 0),
      io_.pick_up(item, flag),
      io_.swap(item, flag, 0),
      io_.config_command(0, 0),
  };
  for (const io_t::result_id r : results) EXPECT_EQ(r, io_t::refused);
  // Outside a battle the gateway answers the menus' questions with fixed values: the menu and its
  // input are open, passive 107 counts as present, and nothing lies in front.
  EXPECT_FALSE(io_.in_battle());
  EXPECT_TRUE(io_.menu_enabled() && io_.input_allowed());
  EXPECT_TRUE(io_.has_passive_107() && io_.unit_has_passive_107(10));
  EXPECT_EQ(io_.item_use_state(0), 0);
  EXPECT_TRUE(io_.front_objects().items.empty() && io_.front_objects().objects.empty());
}

}  // namespace
