// The skill, deviltry and repositioning lists over a battle double: their
// rows and columns, which rows the battle lets the player choose, and what
// choosing one does.
#include <gtest/gtest.h>

#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/facilities/command_rows.h"
#include "camp/menus/food_menu.h"
#include "camp/lists/itemlike_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "camp/skills/skill_menu.h"
#include "camp/skills/summon_menu.h"
#include "script/script_variables.h"
#include "skill_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace skill_world;

namespace {

// Gives each test a fresh battle double, so that its recorded uses and call counts start empty.
class SkillLists : public CampSkills {
 protected:
  void SetUp() override
  {
    // An override replaces the base SetUp, so the base one has to be called by hand.
    CampSkills::SetUp();
    io = std::make_shared<battle_io_t>();
  }
  std::shared_ptr<battle_io_t> io;
};

TEST_F(SkillLists, GroupsPairsAndColumnsFollowThePlayer)
{
  // The later skill is handed over first on purpose: the list must move it below the Second
  // heading.
  io->learnable = {io->entry(second), io->entry(plain), io->entry(locked), io->entry(summon)};
  io->pairs = {io->entry(pair_a), io->entry(pair_b)};
  io->levels[pair_a];                       // both players may use it
  io->levels[pair_b].emplace(20, nullptr);  // not with player 20
  io->usable = {plain};
  const auto list = open_list(io, row_skills);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->plugin().title(), u"Skills");
  // The window's count is 4 skills, 2 pair skills and the pair heading. The Second heading is not
  // part of it, so eight rows are listed below against a count of 7.
  EXPECT_EQ(list->plugin().row_count(), 4 + 2 + 1) << "no back row line in a battle";
  // The locked and the summon row can be chosen although usable names only the plain skill, since
  // choosing them does not hand a use to the battle. Headings are rows too, and are disabled.
  const std::vector<row_t> expected{{u"Use Plain", u"   5", true},  {u"Use Locked", u"", true},
                                    {u"Use Summon", u"   0", true}, {u"Second", u"", false},
                                    {u"Use Later", u"   0", false}, {u"With Bea", u"", false},
                                    {u"Use PairA", u"   0", false}, {u"Use PairB", u"   0", false}};
  EXPECT_EQ(rows(*list), expected);

  // Integer value 0 holds the current player. It is set before the announcement, and the rows are
  // read after a frame, when the open list has followed the switch.
  data::set_integer_value(0, 20);
  running_system()->announce_player_switch();
  frame();
  const std::vector<row_t> after = rows(*list);
  // The null level entry for player 20 removes the second pair skill: 8 - 1 = 7 rows.
  ASSERT_EQ(after.size(), 7u);
  EXPECT_EQ(after[5].label, u"With Aki");
  EXPECT_EQ(after[6].label, u"Use PairA");

  data::set_integer_value(0, 30);
  running_system()->announce_player_switch();
  frame();
  EXPECT_EQ(rows(*list).size(), 5u) << "no pair group for another player";
  data::set_integer_value(0, 10);
  running_system()->announce_player_switch();
  frame();
  // Players 10, 20 and 30 make three calls; the return to 10 uses the skills already fetched.
  EXPECT_EQ(io->learnable_calls, 3) << "fetched once per player while the list is open";
}

TEST_F(SkillLists, ChoosingASkillRow)
{
  data::valet_section_for_change()[valet] = data::new_valet_record(valet);
  data::item_section_for_change(data::game_data_store().items).items.clear();
  const struct {
    std::int32_t skill;
    const char16_t* opened;  // the title of the list it opens
    const char16_t* notice;
    std::vector<std::int32_t> used;
  } cases[] = {
      {plain, nullptr, nullptr, {plain}},
      {locked, nullptr, u"Not yet", {}},
      {summon, u"Summon", nullptr, {}},
      {food, u"Sweets", nullptr, {}},
  };
  // Each round opens a list with a single skill and chooses row 0, so whatever follows comes from
  // that skill alone. The double is replaced each time to keep its records apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.skill);
    io = std::make_shared<battle_io_t>();
    io->learnable = {io->entry(c.skill)};
    io->usable = {plain, food};
    std::shared_ptr<itemlike_menu_t> list = open_list(io, row_skills);
    ASSERT_TRUE(list);
    // Drops whatever opening the list has played, leaving only the sound of the choice.
    sounds.clear();
    choose(0);
    frames(2);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
    EXPECT_EQ(io->used, c.used);
    if (c.notice) {
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(box_lines(*boxes().front()).front(), c.notice);
    }
    if (c.opened) {
      const auto child = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
      // The opened list has to be a new node on top, not the one the row was chosen in.
      ASSERT_TRUE(child && child != list);
      EXPECT_EQ(child->plugin().title(), c.opened);
    }
    // The test gives up its own reference first, so that it does not keep the list alive while the
    // camp ends.
    list.reset();
    if (!c.used.empty()) {
      frames(2);
      EXPECT_FALSE(running_system()) << "a use handed to the battle ends the camp";
    }
    EXPECT_EQ(io->appraisals, c.skill == food ? 1 : 0);
    end_camp();
  }
}

TEST_F(SkillLists, AFreeDifficultyWaivesEveryCost)
{
  io->learnable = {io->entry(plain), io->entry(hidden)};
  SetScriptVariable("Difficulty", 3);
  const auto list = open_list(io, row_skills);
  // Put back before the first ASSERT, which could leave the test early and pass the setting on to
  // others. The rows read below still show 0, so the costs are settled when the list opens.
  SetScriptVariable("Difficulty", 0);
  ASSERT_TRUE(list);
  const std::vector<row_t> seen = rows(*list);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].value, u"   0");
  EXPECT_EQ(seen[1].value, u"   0") << "a negative cost too";
}

TEST_F(SkillLists, ABalloonDescribesTheSkillAndTheCellsItReaches)
{
  io->learnable = {io->entry(plain), io->entry(locked)};
  // Only the first repositioning skill is usable, which separates its two rows. The plain skill is
  // not named either, yet its balloon has cells: in the skill list they do not depend on this set.
  io->usable = {hidden};
  const struct {
    std::int32_t command, row;
    std::size_t parts;  // the description, then the target cells
  } cases[] = {
      {row_skills, 0, 2},         // a skill with a record
      {row_skills, 1, 1},         // a locked skill has none
      {row_repositioning, 0, 2},  // usable
      {row_repositioning, 1, 1},  // the battle refuses it: no cells
  };
  // Repositioning needs a valet in the party; without one its rows are disabled.
  data::int_set_section_get(data::game_data_store().avalet).insert(valet);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.row);
    std::shared_ptr<itemlike_menu_t> list = open_list(io, c.command);
    ASSERT_TRUE(list);
    const any::CAny* payload = list->menu->payload_of(list->menu->list().GetItem({0, c.row}));
    // The type is checked before As reads the payload as a row.
    ASSERT_TRUE(payload && payload->Holds<row_payload_t>());
    parts_t parts;
    payload->As<row_payload_t>().row->balloon_parts(parts);
    EXPECT_EQ(parts.size(), c.parts);
    list.reset();
    end_camp();
  }
}

TEST_F(SkillLists, OutsideABattleOnlyTheSpecialRowsAnswer)
{
  auto camp = std::make_shared<camp_io_t>();
  const auto list = open_list(camp, row_skills);
  ASSERT_TRUE(list);
  // The labels are plain ASCII, so narrowing each character keeps the message readable.
  for (const row_t& row : rows(*list)) EXPECT_FALSE(row.enabled) << std::string(row.label.begin(), row.label.end());
  EXPECT_EQ(list->plugin().row_count(), static_cast<std::int32_t>(rows(*list).size()) + 1) << "the back row";
}

TEST_F(SkillLists, DeviltryRowsNeedTheirOwnFlagAndTheBattle)
{
  // The battle would accept the hidden skill, but its entry carries flag 0; the common skill has
  // its flag, but the battle does not accept it. Only the plain skill has both and can be chosen.
  io->deviltry = {io->entry(plain), io->entry(hidden, 0), io->entry(common)};
  io->usable = {plain, hidden};
  const auto list = open_list(io, row_deviltry);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->plugin().title(), u"Deviltry");
  const std::vector<row_t> expected{{u"Plain", u"    25%", true}, {u"Hide", u"Hidden", false}, {u"Common", u"", false}};
  EXPECT_EQ(rows(*list), expected);
  sounds.clear();
  choose(0);
  EXPECT_EQ(io->used, (std::vector<std::int32_t>{plain}));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
}

TEST_F(SkillLists, RepositioningNeedsAValetInTheParty)
{
  io->usable = {hidden, common};
  for (const bool with_valet : {false, true}) {
    SCOPED_TRACE(with_valet);
    // The section is cleared in both rounds, so the valet added below is the only one. Without a
    // valet the rows stay listed and are merely disabled.
    data::int_set_section_get(data::game_data_store().avalet).clear();
    if (with_valet) data::int_set_section_get(data::game_data_store().avalet).insert(valet);
    std::shared_ptr<itemlike_menu_t> list = open_list(io, row_repositioning);
    ASSERT_TRUE(list);
    const std::vector<row_t> expected{{u"Hide", u"", with_valet}, {u"Common", u"", with_valet}};
    EXPECT_EQ(rows(*list), expected);
    list.reset();
    end_camp();
  }
}

}  // namespace
