/*
 * Checks how a tool from the inventory is found and spent on another entry: to appraise it, to
 * raise its level or to send it to the storage during a battle. Apart from the label test, the
 * tests fill the global game data through menus_world::start, call the code with an entry index
 * and a tool_t, and then read the lists or what a test double recorded. A tool_t holds an item id,
 * an index hint and, for a tool underfoot, the item itself. Since start resets the whole store,
 * changes to the storage or to single entries have to come after it.
 */
#include <gtest/gtest.h>

#include "game_data/records/skill_records.h"
#include "camp/menus/item_tools.h"
#include "camp/menus/transfer_tool.h"
#include "menus_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::camp;
using menus_world::inventory;
using menus_world::make;
using menus_world::worn;

// The hint only sets where the search begins. Potions lie at 1 and 4, so hint 2 gives 4. Gems lie
// at 0 and 2, so hint 3 finds none up to the end and the search starts over at 0; hint 40, past
// the five entries, ends there too.
TEST(ItemTools, FindToolSearchesFromTheHintThenFromTheStart)
{
  menus_world::start({make(menus_world::gem), make(menus_world::potion), make(menus_world::gem),
                      make(menus_world::food), make(menus_world::potion)});
  const struct {
    std::int32_t id, hint;
    found_tool_t found;
  } rows[] = {
      {menus_world::potion, 2, {true, 4}}, {menus_world::potion, 4, {true, 4}},  {menus_world::gem, 3, {true, 0}},
      {menus_world::gem, 40, {true, 0}},   {menus_world::sword, 0, {false, -1}}, {0, 0, {false, -1}},
  };
  for (const auto& row : rows) {
    const found_tool_t found = find_tool(inventory(), {row.id, row.hint, nullptr});
    EXPECT_EQ(found.found, row.found.found) << row.id << " from " << row.hint;
    EXPECT_EQ(found.index, row.found.index) << row.id << " from " << row.hint;
  }
  // An item carried in the tool itself counts as found, although id 0 matches no entry. Index -1
  // alone therefore does not mean a missing tool; found has to be read as well.
  const found_tool_t underfoot = find_tool(inventory(), {0, 0, std::make_shared<data::item_t>()});
  EXPECT_TRUE(underfoot.found);
  EXPECT_EQ(underfoot.index, -1);
}

TEST(ItemTools, AppraisalChoosesOnlyUnidentifiedItems)
{
  data::item_t unidentified = make(menus_world::sword);
  unidentified.flags = data::item_flag_individual | data::item_flag_unidentified;
  data::item_t appraised = unidentified;
  // The unidentified flag stays set after an appraisal, so the row has to look at both flags and
  // let the identified one win. Index 2 below lies past the two entries and simply gives a
  // disabled row.
  appraised.flags |= data::item_flag_identified;
  menus_world::start({unidentified, appraised});
  EXPECT_TRUE(appraise_row_enabled(inventory(), 0));
  EXPECT_FALSE(appraise_row_enabled(inventory(), 1));
  EXPECT_FALSE(appraise_row_enabled(inventory(), 2));
}

TEST(ItemTools, EnhancementComparesWithTheLevelItGives)
{
  // The tool adds 3 levels and the cap is 99: a sword at 97 can still gain, one at 99 cannot.
  menus_world::start({worn(menus_world::sword, 0, 97), worn(menus_world::sword, 0, 99), make(menus_world::gem)});
  const info::skillinf_t* skill = data::find_skillinf(menus_world::enhancer);
  ASSERT_NE(skill, nullptr);
  camp_io_t io;
  EXPECT_TRUE(enhance_row_enabled(io, 0, skill));
  EXPECT_EQ(enhance_adjust_mode(inventory().items[0], skill, true, 0), -2);
  EXPECT_FALSE(enhance_row_enabled(io, 1, skill)) << "at the cap";
  EXPECT_EQ(enhance_adjust_mode(inventory().items[1], skill, false, 0), 1);
  EXPECT_FALSE(enhance_row_enabled(io, 2, skill)) << "not a weapon";
  // Where the skill does not fit the entry, the mode passed in last comes back unchanged, here 3.
  EXPECT_EQ(enhance_adjust_mode(inventory().items[2], skill, false, 3), 3);
  EXPECT_FALSE(enhance_row_enabled(io, 0, nullptr));
}

TEST(ItemTools, EnhancementUsesUpTheTool)
{
  menus_world::start({make(menus_world::enhancer, 2), worn(menus_world::sword, 0, 2)});
  camp_io_t io;
  const tool_t tool{menus_world::enhancer, 0, nullptr};
  // The sword goes from 2 to 2 + 3 = 5 and the tool's stack from 2 to 1. The plain camp_io_t makes
  // this partial; with a double whose use_item returns done, the same call gives done.
  EXPECT_EQ(enhance_with_tool(io, 1, tool, data::find_skillinf(menus_world::enhancer), 0), io_t::partial);
  EXPECT_EQ(inventory().items[1].level_or_rot.level, 5);
  EXPECT_EQ(inventory().items[0].owner_or_count, 1);
}

TEST(ItemTools, ARefusedToolUseRestoresTheEntry)
{
  // The stack holds a single tool, so spending it would remove its entry. Two remaining entries
  // and a sword still at level 2 show that a refusal leaves both sides as they were.
  menus_world::start({make(menus_world::broken_enhancer), worn(menus_world::sword, 0, 2)});
  camp_io_t io;
  const tool_t tool{menus_world::broken_enhancer, 0, nullptr};
  EXPECT_EQ(enhance_with_tool(io, 1, tool, data::find_skillinf(menus_world::broken_enhancer), 0), io_t::refused);
  EXPECT_EQ(inventory().items[1].level_or_rot.level, 2) << "no free level";
  EXPECT_EQ(inventory().items.size(), 2u) << "no lost tool";
}

// Keeps what the tool's use was handed.
struct tool_use_io : menus_world::battle_io {
  // Copies the items, so that the test can read them after the call. The flags are needed because
  // a null pointer would otherwise look like a default item.
  result_id use_item(std::int32_t, std::int32_t, const item_t* given_before, const item_t* given_after) override
  {
    if (given_before) before = *given_before;
    had_before = given_before != nullptr;
    if (given_after) after = *given_after;
    had_after = given_after != nullptr;
    return done;
  }
  bool had_before = false, had_after = false;
  data::item_t before, after;
};

// The tool's use gets the entry as the tool left it and, for a change, a
// copy of the entry as it was before.
TEST(ItemTools, TheToolsUseIsHandedTheEntryItWorkedOn)
{
  menus_world::start({make(menus_world::enhancer, 2), worn(menus_world::sword, 0, 2)});
  tool_use_io io;
  EXPECT_EQ(
      enhance_with_tool(io, 1, {menus_world::enhancer, 0, nullptr}, data::find_skillinf(menus_world::enhancer), 0),
      io_t::done);
  ASSERT_TRUE(io.had_before && io.had_after);
  EXPECT_EQ(io.before.level_or_rot.level, 2);
  EXPECT_EQ(io.after.level_or_rot.level, 5);

  data::item_t unidentified = make(menus_world::sword);
  unidentified.flags = data::item_flag_individual | data::item_flag_unidentified;
  menus_world::start({make(menus_world::gem), unidentified});
  tool_use_io appraising;
  // The tool is taken by id and index, so a gem can serve as one here.
  EXPECT_EQ(appraise_with_tool(appraising, 1, {menus_world::gem, 0, nullptr}, 0), io_t::done);
  EXPECT_FALSE(appraising.had_before);
  ASSERT_TRUE(appraising.had_after);
  EXPECT_EQ(appraising.after.id, menus_world::sword);

  menus_world::start({make(menus_world::gem, 1), make(menus_world::transferrer, 2)});
  // Set after start, which has just reset the storage along with the rest.
  menus_world::storage().capacity = 5;
  tool_use_io sending;
  EXPECT_EQ(transfer_with_tool(sending, 0, {menus_world::transferrer, 1, nullptr}, 0), io_t::done);
  EXPECT_FALSE(sending.had_before);
  ASSERT_TRUE(sending.had_after);
  EXPECT_EQ(sending.after.id, menus_world::gem) << "the entry sent away";
}

TEST(TransferTool, OnlyInsideABattleAndNeverTheToolItself)
{
  // Entry 0 is a lone tool and entry 2 a stack of three, so the same question, whether a tool may
  // be its own target, gets both answers.
  menus_world::start({make(menus_world::transferrer), make(menus_world::gem, 2), make(menus_world::transferrer, 3)});
  camp_io_t camp;
  menus_world::battle_io battle;
  const tool_t single{menus_world::transferrer, 0, nullptr};
  EXPECT_FALSE(transfer_row_enabled(camp, 1, single));
  EXPECT_TRUE(transfer_row_enabled(battle, 1, single));
  EXPECT_FALSE(transfer_row_enabled(battle, 0, single)) << "a single tool cannot send itself";
  EXPECT_TRUE(transfer_row_enabled(battle, 2, {menus_world::transferrer, 2, nullptr})) << "one unit of a stack";
}

TEST(TransferTool, SendingTheLastUnitBeforeTheToolMovesItsIndex)
{
  // The gem's entry disappears once its only unit is sent, and the tool slides from index 1 to 0.
  // The use must get the new index, or it would point past the end of the list.
  menus_world::start({make(menus_world::gem, 1), make(menus_world::transferrer, 2)});
  menus_world::storage().capacity = 5;
  // Records which index reaches the tool's use.
  struct recording_io : menus_world::battle_io {
    result_id use_item(std::int32_t index, std::int32_t, const item_t*, const item_t*) override
    {
      used = index;
      return done;
    }
    std::int32_t used = -1;
  } io;
  EXPECT_EQ(transfer_with_tool(io, 0, {menus_world::transferrer, 1, nullptr}, 0), io_t::done);
  EXPECT_EQ(io.used, 0);
  ASSERT_EQ(menus_world::storage().items.size(), 1u);
  EXPECT_EQ(menus_world::storage().items[0].id, menus_world::gem);
}

TEST(TransferTool, FullStorageAndCursedItemsGiveNotices)
{
  menus_world::start({worn(menus_world::sword, 10), make(menus_world::transferrer), make(menus_world::gem)});
  inventory().items[0].flags |= data::item_flag_cursed;
  // With no room at all, sending the gem gives notice 176. The storage is still full for the sword
  // that follows, yet the worn and cursed item gets its own notice, 177, so that check takes
  // precedence.
  menus_world::storage().capacity = 0;
  menus_world::battle_io battle;
  const tool_t tool{menus_world::transferrer, 1, nullptr};
  EXPECT_EQ(transfer_with_tool(battle, 2, tool, 0), io_t::handed_over);
  EXPECT_EQ(transfer_with_tool(battle, 0, tool, 0), io_t::refused);
  EXPECT_EQ(battle.notices, (std::vector<std::int32_t>{176, 177}));
  EXPECT_EQ(inventory().items.size(), 3u);
}

TEST(TransferTool, DisabledLabelsHalveTheirColourTags)
{
  // Each hex digit is halved by itself and rounded up: f gives 8, 8 gives 4, 2 and 1 both give 1.
  // Tags of other lengths and capital digits are treated alike, and an empty tag stays.
  EXPECT_EQ(darken_colour_tags(u"[ff8080]Gem[] [FfFfFf80]x[12]"), u"[884040]Gem[] [88888840]x[11]");
  // Only a closed pair of brackets around hex digits is a tag; the extra bracket, the letters zz
  // and the unclosed end are copied as they are.
  EXPECT_EQ(darken_colour_tags(u"[[ff] [zz] [ff"), u"[[88] [zz] [ff");
}

}  // namespace
