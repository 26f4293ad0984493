/*
 * Checks two records a use leaves behind: the user's cell and facing, and the skill in the memory
 * of a computer-controlled user. The position goes to the shared dungeon object, either into its
 * single party entry or into a table keyed by unit id, depending on the user's type word and on
 * two bits of the skill record.
 */
#include "battle/logic/engine/use_records.h"

#include "battle/logic/engine/step_primitives.h"
#include "dungeon/grid.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "use_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

constexpr std::uint32_t valet_word = 0x02;
constexpr std::uint32_t helper_word = 0x10;
constexpr std::uint32_t enemy_word = 0x100;

// Works on a copy, so the stored record is unchanged for other tests. Bits are added to those
// already set; none are cleared.
info::skillinf_t with_bits(std::initializer_list<std::pair<int, int>> bits)
{
  info::skillinf_t record = *data::find_skillinf(battle_kit::skill_lone_cut);
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  for (const auto& [byte, bit] : bits) bytes[byte] |= static_cast<unsigned char>(1u << bit);
  return record;
}

class UseRecords : public use_world::UseWorld {};

TEST_F(UseRecords, ThePositionGoesToThePartyEntryOrUnderAValetsIdAndOnlyForARecordThatAsks)
{
  const info::skillinf_t remembers = with_bits({{84, 5}, {81, 3}});
  // Carries one of the two bits, to show that a record has to have both before anything is
  // written.
  const info::skillinf_t half = with_bits({{84, 5}});
  const auto valet = put(*system, {7, 5}, valet_word, battle_kit::race_fighter);
  const auto helper = put(*system, {8, 6}, helper_word, battle_kit::race_fighter);
  const auto enemy = put(*system, {3, 3}, enemy_word, battle_kit::race_fighter);
  // The three facings differ, so a stored direction tells whose position was written.
  player->dir = 2;
  valet->dir = 6;
  helper->dir = 1;
  struct case_t {
    battle::unit::unit_t* user;
    const info::skillinf_t* record;
    bool party_entry;
    bool valet_entry;
  };
  // A helper shares the party entry with the player, a valet gets its own entry by id, and an
  // enemy leaves nothing.
  for (const case_t& c : {case_t{player.get(), &remembers, true, false}, case_t{helper.get(), &remembers, true, false},
                          case_t{valet.get(), &remembers, false, true}, case_t{enemy.get(), &remembers, false, false},
                          case_t{player.get(), &half, false, false}}) {
    data::dung2_t& records = data::dung2_object();
    // Without this reset, an entry from the previous case would pass for one written now.
    records = data::dung2_t{};
    record_use_position(*c.user, *c.record);
    EXPECT_EQ(records.per_use_flag, c.party_entry) << c.user->id;
    if (c.party_entry) {
      EXPECT_EQ(records.value_u, static_cast<std::uint32_t>(grid_no_of(c.user->cell)));
      EXPECT_EQ(records.value_s, c.user->dir);
    }
    const auto entry = records.find_cell(c.user->id);
    ASSERT_EQ(entry.has_value(), c.valet_entry) << c.user->id;
    if (entry) {
      EXPECT_EQ(entry->first, static_cast<std::uint32_t>(grid_no_of(valet->cell)));
      EXPECT_EQ(entry->second, 6);
    }
  }
}

TEST_F(UseRecords, OnlyAComputerControlledUserThatKeepsASkillMemoryRemembersTheSkill)
{
  const info::skillinf_t& record = *data::find_skillinf(battle_kit::skill_lone_cut);
  auto keeper = put_npc(*system, {8, 3}, enemy_word);
  auto forgetter = put_npc(*system, {9, 3}, enemy_word);
  // The keeper and the forgetter differ in this flag; with it off, the skill is not added to the
  // set.
  keeper->ai_memory().ids_valid = true;
  remember_used_skill(*keeper, record);
  remember_used_skill(*forgetter, record);
  remember_used_skill(*player, record);
  EXPECT_EQ(keeper->ai_memory().ids, (std::set<std::int32_t>{record.skill_id}));
  EXPECT_TRUE(forgetter->ai_memory().ids.empty());
}

}  // namespace
