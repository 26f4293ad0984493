// The underfoot menu over a battle's answers: which rows it shows, how they
// are named, what a chosen command sounds like and what it asks for after.
#include <gtest/gtest.h>

#include <typeinfo>

#include "game_data/autosave_mark.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/camp_run.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/lower_menu.h"
#include "camp/viewers/status_viewer.h"
#include "camp/menus/swap_menu.h"
#include "camp/menus/tool_menus.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/menu.h"
#include "shell/process.h"
#include "camp/valets/valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace valet_world;

namespace {

// The battle as the underfoot rows see it: what lies at the feet, which
// commands it allows, and what carrying one out answers.
struct battle_io : camp_io_t {
  // A test steers this battle through the public fields and reads back from them what the menus
  // asked for. The permissions are fixed apart from two: one player can be refused an equip, and
  // one inventory index a swap. Carrying out a command notes its argument and returns the shared
  // answer field, which is done unless a test changes it.
  bool in_battle() override { return true; }
  front_objects_t front_objects() override { return front; }
  // The default refused_owner of 0 matches neither of the players 10 and 20, so both may equip.
  bool can_equip_underfoot(std::int32_t owner, const item_t&) override { return owner != refused_owner; }
  bool can_use_underfoot(const item_t&) override { return true; }
  // Throwing, breaking and kicking are refused in all these tests, which makes their payloads
  // negative.
  bool can_handle_underfoot(const item_t&) override { return false; }
  bool can_pick_up(const item_t&) override { return true; }
  bool can_swap_underfoot(const item_t&) override { return true; }
  bool can_use_object(std::int32_t) override { return true; }
  result_id pick_up(const item_t&, bool& sound) override
  {
    // The flag tells the menu whether to play the deciding sound itself; false means that the
    // command has already played one.
    sound = !plays_own_sound;
    return answer;
  }
  // The sound flag is left as the caller set it.
  result_id equip_underfoot(std::int32_t owner, const item_t&, bool&) override
  {
    equipped_by = owner;
    return answer;
  }
  // With the default of -1 no row is refused, as indices start at 0.
  bool can_swap_with(std::int32_t index) override { return index != cursed_index; }
  result_id swap(const item_t&, bool& sound, std::int32_t index) override
  {
    sound = !plays_own_sound;
    swapped = index;
    return answer;
  }
  result_id use_object(std::int32_t object) override
  {
    used_object = object;
    return answer;
  }
  result_id use_underfoot(const item_t& item, std::int32_t, const item_t*, const item_t*) override
  {
    used_underfoot = item.id;
    return answer;
  }
  void auto_appraise() override { ++auto_appraisals; }
  // A proposed piece shows its level as the change of the first stat.
  status_t unit_status(std::int32_t, const item_t* entry, bool, std::uint32_t) override
  {
    status_t status;
    status.stats = {40, 7, 6, 5};
    // The level becomes the first stat's change, so a piece of level 4 reads as 40 + 4 = 44.
    // Without a proposed piece no change is set.
    if (entry) status.change = {entry->level_or_rot.level, 0, 0, 0};
    return status;
  }
  target_preview_t skill_targets(const info::skillinf_t& skill) override
  {
    previewed.push_back({skill.skill_id, -1});
    return preview();
  }
  target_preview_t skill_targets_at(const info::skillinf_t& skill, const info::skillinf_t* item_skill) override
  {
    previewed.push_back({skill.skill_id, item_skill ? item_skill->skill_id : 0});
    return preview();
  }
  target_preview_t preview()
  {
    auto made = std::make_shared<int>();
    // Only a weak pointer is kept. The local reference ends with the return, so the caller holds
    // the drawing alone and its expiry tells when the menu let go of it.
    drawing = made;
    return {made, false};
  }
  void appraise(const item_t& item) override { appraised = item.id; }

  front_objects_t front;
  std::int32_t refused_owner = 0;
  bool plays_own_sound = false;
  result_id answer = done;
  std::int32_t equipped_by = 0;
  std::int32_t used_object = 0;
  std::int32_t cursed_index = -1;
  std::int32_t swapped = -1;
  std::int32_t used_underfoot = 0;
  std::int32_t auto_appraisals = 0;
  std::int32_t appraised = 0;
  // Each preview's skill with the item's skill that aimed it (0: aimed
  // without one, -1: the whole reach); the last preview's drawing.
  std::vector<std::pair<std::int32_t, std::int32_t>> previewed;
  std::weak_ptr<void> drawing;
};

// Starts a camp over a battle_io and places the underfoot menu on it. Most tests then choose rows
// by number through on_decide and compare what the io noted with the sounds and the autosave mark;
// the later ones describe a row and compare the previews and the status panel instead.
class Underfoot : public CampValets {
 protected:
  void SetUp() override
  {
    CampValets::SetUp();
    io = std::make_shared<battle_io>();
    // The mark is a global that outlives the fixture, so it is cleared both here and in TearDown.
    battle::autosave_pending = 0;
  }
  void TearDown() override
  {
    battle::autosave_pending = 0;
    CampValets::TearDown();
  }
  std::shared_ptr<lower_menu_t> open_with(const io_t::front_objects_t& front)
  {
    // The io gets the same objects as the menu and gets them before the camp starts, so that both
    // agree on what lies there.
    io->front = front;
    EXPECT_EQ(start_camp_process(io, make_camp_t(true)), 1);
    frame();
    // The menu is made directly, not through the command row, with an empty lineage. Tests about
    // how it is opened or left go through row 36 instead.
    auto node = pre_shared::make<lower_menu_t>(*running_system(), node_t::lineage_t{}, front,
                                               menu_node_t::position_t{400, 133});
    frame();
    sounds.clear();
    return node;
  }
  static data::item_t item(std::int32_t id, std::int32_t appraisal = 2)
  {
    return data::item_t(data::find_unitinf(id), appraisal);
  }
  // What the menu shows while the cursor rests on the row of `id`.
  static parts_t describe_row(lower_menu_t& menu, std::int32_t id)
  {
    parts_t parts;
    menu.menu->for_each_item([&](const any::CAny& payload, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
      // True goes on to the next item and false stops, so the first row with this payload is the
      // one described. A refused row is found by its negative number. If no row matches, the parts
      // stay empty.
      if (payload.AsInt() != id) return true;
      menu.describe(&label, parts);
      return false;
    });
    return parts;
  }
  // The status panel's changed values ("->" and the value after it, in the
  // gain colour when there is one), and the block they stand in: 0 the
  // current player's, 1 the other's.
  static std::vector<std::pair<int, std::u16string>> compared_values()
  {
    std::vector<std::pair<int, std::u16string>> out;
    running_system()->status_viewer->root->pass([&out](draw::node_t& node) {
      auto* text = dynamic_cast<widget::font_text_t*>(&node);
      // The texts are picked by position alone: x exactly 170, and y below 237 for the first
      // block. A change to the panel's layout would leave this list empty or put values in the
      // wrong block.
      if (text && text->position().x == 170.0f) out.emplace_back(text->position().y < 237.0f ? 0 : 1, text->text());
    });
    return out;
  }
  // Null when the top node is no item list, which the tool test uses to tell that none was opened.
  static std::shared_ptr<itemlike_menu_t> top_list() { return std::dynamic_pointer_cast<itemlike_menu_t>(top_node()); }
  static std::vector<std::uint32_t> row_colours(itemlike_menu_t& list)
  {
    std::vector<std::uint32_t> colours;
    list.menu->for_each_item([&colours](const any::CAny& payload, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
      // Items that carry another payload are no inventory rows and are passed over.
      if (payload.Holds<row_payload_t>()) colours.push_back(label.colors[0]);
      return true;
    });
    return colours;
  }

  std::shared_ptr<battle_io> io;
};

TEST_F(Underfoot, BothPlayersGetAnEquipRowAndTheRowsFollowASwitch)
{
  data::game_data_store().exist.for_change() = {10, 20};
  io->refused_owner = 20;
  auto menu = open_with({{item(sword)}, {}});
  ASSERT_TRUE(menu);
  EXPECT_EQ(captions(*menu),
            (std::vector<std::u16string>{u"Equip Aki", u"Give Bea", u"Throw", u"Break", u"Kick", u"Pick up", u"Swap"}));
  // A refused row keeps its command number with the sign turned: Bea may not equip, so her 95 is
  // listed as -95, and the three handling rows are negative too.
  EXPECT_EQ(payloads(*menu), (std::vector<std::int32_t>{84, -95, -86, -88, -87, 90, 91}));
  // Makes player 20 the current one. The announcement follows so that the open menu takes it up.
  data::set_integer_value(0, 20);
  running_system()->announce_player_switch();
  EXPECT_EQ(captions(*menu)[0], u"Equip Bea");
  // The refusal follows the player and not the row: Bea now stands in the equip row, which turns
  // negative, while the give row, 95, goes to player 10.
  EXPECT_EQ(payloads(*menu)[0], -84);
  menu->on_decide(nullptr, any::CAny::FromInt(95));
  EXPECT_EQ(io->equipped_by, 10);
}

TEST_F(Underfoot, AGoodsStackHasNoUseOrEquipRows)
{
  auto menu = open_with({{item(herb)}, {}});
  // The io would allow both using and equipping here, so the missing 83, 84 and 95 come from the
  // kind of item.
  EXPECT_EQ(payloads(*menu), (std::vector<std::int32_t>{-86, -88, -87, 90, 91}));
}

TEST_F(Underfoot, ADoneCommandAsksForAnAutosaveAndSoundsUnlessItPlayedItsOwn)
{
  struct Case {
    bool own_sound;
    io_t::result_id answer;
    std::vector<std::u16string> sounds;
    std::uint8_t autosave;
  };
  // An answer of allowed counts like done. A command that played its own sound adds none but still
  // asks for the autosave; a refusal sounds se003 and asks for none.
  const Case cases[] = {
      {false, io_t::done, {u"se001"}, 1},
      {true, io_t::done, {}, 1},
      {false, io_t::allowed, {u"se001"}, 1},
      {false, io_t::refused, {u"se003"}, 0},
  };
  for (const Case& c : cases) {
    auto menu = open_with({{item(sword)}, {}});
    io->plays_own_sound = c.own_sound;
    io->answer = c.answer;
    // The case before may have left the mark at 1, which would hide a missing request.
    battle::autosave_pending = 0;
    menu->on_decide(nullptr, any::CAny::FromInt(90));
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(battle::autosave_pending, c.autosave);
    while (CProcess* top = CProcess::Top()) top->Release();
  }
}

TEST_F(Underfoot, ARefusedRowShowsTheNoticeOfItsCommand)
{
  auto menu = open_with({{item(sword)}, {}});
  // The negative number arrives as the row's payload, and the notice is the one that belongs to
  // command 88.
  menu->on_decide(nullptr, any::CAny::FromInt(-88));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(box_lines(*boxes()[0]), (std::vector<std::u16string>{u"cannot break"}));
  EXPECT_EQ(battle::autosave_pending, 0);
}

TEST_F(Underfoot, AFloorObjectIsUsedWithoutADecideSound)
{
  // The first list holds items and the second floor objects. An object alone gives one row, and
  // the id passed to the io is the object's, not the row's.
  auto menu = open_with({{}, {7001}});
  EXPECT_EQ(captions(*menu), (std::vector<std::u16string>{u"Open"}));
  menu->on_decide(nullptr, any::CAny::FromInt(97));
  EXPECT_EQ(io->used_object, 7001);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Underfoot, NothingUnderfootLeavesOnlyTheCloseButton)
{
  auto menu = open_with({});
  EXPECT_TRUE(payloads(*menu).empty());
}

TEST_F(Underfoot, SwapListsTheInventoryAndAnEquippedCurseStaysGrey)
{
  data::item_section_for_change(data::game_data_store().items).items = {item(herb), item(sword)};
  io->cursed_index = 1;
  auto menu = open_with({{item(sword)}, {}});
  menu->on_decide(nullptr, any::CAny::FromInt(91));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  auto list = top_list();
  ASSERT_TRUE(list);
  // Index 1 is refused by can_swap_with, so the sword is listed but grey.
  EXPECT_EQ(row_colours(*list), (std::vector<std::uint32_t>{kWhite, kGrey}));

  // The exchange played its own sound.
  io->plays_own_sound = true;
  sounds.clear();
  // Calls the row's own handler for index 0. The sound log was emptied after the list opened, so
  // silence here belongs to the exchange alone.
  const swap_menu_t::data_t row(*running_system(), item(herb), &data::game_data_store().items, 0, menu->floor_item);
  menu2::CMenu2Item label(0, u"");
  EXPECT_EQ(row.on_select(*list, label, inputter::state_t{}, false), io_t::done);
  EXPECT_EQ(io->swapped, 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Underfoot, AToolUnderfootOpensTheListOfItsKindAndAnyOtherStackIsUsedAtOnce)
{
  struct Case {
    std::int32_t floor;
    const std::type_info* list;  // null: used at once
  };
  const Case cases[] = {
      {lens, &typeid(appraise_menu_t::plugin_t)},
      {whetstone, &typeid(extra_menu_t::plugin_t)},
      {courier, &typeid(transfer_menu_t::plugin_t)},
      {polish, nullptr},
      {tonic, nullptr},
  };
  for (const Case& c : cases) {
    auto menu = open_with({{item(c.floor)}, {}});
    // The io is shared by all cases, so its notes are cleared before each one.
    io->used_underfoot = io->auto_appraisals = 0;
    menu->on_decide(nullptr, any::CAny::FromInt(83));
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"})) << c.floor;
    const std::shared_ptr<itemlike_menu_t> list = top_list();
    if (c.list) {
      ASSERT_TRUE(list) << c.floor;
      // Bound to a reference first, so that typeid looks at the object itself and gives the type
      // of the plugin in use.
      itemlike_plugin_t& plugin = list->plugin();
      EXPECT_EQ(typeid(plugin), *c.list) << c.floor;
      const auto& tool = dynamic_cast<tool_plugin_t&>(plugin);
      // The list works with the very item on the floor as its tool, not with one from the
      // inventory.
      EXPECT_EQ(tool.tool.handle, menu->floor_item);
      EXPECT_TRUE(tool.beside);
      EXPECT_EQ(io->auto_appraisals, 1);
      // Opening the list runs the automatic appraisal once but does not use the tool; that waits
      // for a chosen item.
      EXPECT_EQ(io->used_underfoot, 0);
    } else {
      // These stacks need no target, so row 83 uses them at once and leaves no list on top.
      EXPECT_EQ(list, nullptr) << c.floor;
      EXPECT_EQ(io->used_underfoot, c.floor);
      EXPECT_EQ(battle::autosave_pending, 1);
    }
    while (CProcess* top = CProcess::Top()) top->Release();
  }
}

TEST_F(Underfoot, TheLensUnderfootAppraisesTheChosenItemAndCancellingComesBack)
{
  data::item_section_for_change(data::game_data_store().items).items = {item(herb), item(sword, 1)};
  io->front = {{item(lens)}, {}};
  ASSERT_EQ(start_camp_process(io, make_camp_t(true)), 1);
  frame();
  // Goes through the command row, so the underfoot menu sits in a real chain and Escape has
  // something to come back to.
  dynamic_cast<command_menu_t&>(*top_node()).on_decide(nullptr, any::CAny::FromInt(36));
  const auto menu = std::dynamic_pointer_cast<lower_menu_t>(top_node());
  ASSERT_TRUE(menu);
  menu->on_decide(nullptr, any::CAny::FromInt(83));
  std::shared_ptr<itemlike_menu_t> list = top_list();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->plugin().title(), u"Lens");
  // The herb is already identified and offers nothing to appraise; the sword, made with appraisal
  // 1, can be chosen.
  EXPECT_EQ(row_colours(*list), (std::vector<std::uint32_t>{kGrey, kWhite}));
  // Drops the test's hold before Escape, so that the closed list is not kept alive by the test.
  list.reset();
  frames(2);
  press(vk::ESCAPE);
  frames(2);
  const tobiro::camp::node_t* top = top_node().get();
  // The same menu object has to be on top again, not a new one; a failure prints the type found
  // instead.
  EXPECT_EQ(top, menu.get()) << typeid(*top).name();

  menu->on_decide(nullptr, any::CAny::FromInt(83));
  list = top_list();
  ASSERT_TRUE(list);
  // Column 0, row 1: the sword, the second item in the inventory.
  menu2::CMenu2Item* row = list->menu->list().GetItem({0, 1});
  list->on_decide(row, *list->menu->payload_of(row));
  EXPECT_EQ(io->appraised, sword);
  // One choice does both: it appraises the sword and uses the lens from the floor.
  EXPECT_EQ(io->used_underfoot, lens);
}

TEST_F(Underfoot, TheHandlingRowsShowTheReachOfTheirSkillsAimedWithTheSkillOfAnIdentifiedStack)
{
  struct Case {
    data::item_t floor;
    std::int32_t row;
    std::vector<std::pair<std::int32_t, std::int32_t>> previewed;
  };
  // The rows are grey here: a refused command still shows its reach.
  const Case cases[] = {
      {item(herb), -86, {{throw_skill, herb}}},
      {item(herb), -87, {{kick_skill, herb}}},
      {item(herb), -88, {}},  // the skill has no record
      {item(herb, 1), -86, {{throw_skill, 0}}},
      {item(sword), -86, {{throw_skill, 0}}},
  };
  for (const Case& c : cases) {
    auto menu = open_with({{c.floor}, {}});
    // Opening the menu has already described the row under the cursor, so previews from that are
    // dropped first.
    io->previewed.clear();
    io->drawing.reset();
    parts_t parts = describe_row(*menu, c.row);
    EXPECT_EQ(io->previewed, c.previewed) << c.row;
    // While parts is held the drawing lives, provided a preview was made at all; a skill without a
    // record makes none.
    EXPECT_EQ(io->drawing.expired(), c.previewed.empty()) << c.row;
    parts.clear();
    EXPECT_TRUE(io->drawing.expired()) << "the drawing lasts as long as the row's description";
    while (CProcess* top = CProcess::Top()) top->Release();
  }
}

TEST_F(Underfoot, UsingAStackShowsItsSkillsReachAndALevelToolTheWornWeaponAtItsNewLevel)
{
  data::item_t worn = item(sword);
  // For a piece of equipment this field holds its wearer, so player 10 wears the sword.
  worn.owner_or_count = 10;
  worn.level_or_rot.level = 2;
  data::item_section_for_change(data::game_data_store().items).items = {worn};
  struct Case {
    data::item_t floor;
    std::vector<std::pair<std::int32_t, std::int32_t>> previewed;
    std::vector<std::pair<int, std::u16string>> compared;
  };
  const Case cases[] = {
      {item(tonic), {{tonic, -1}}, {}},
      {item(whetstone), {{whetstone, -1}}, {{0, u"[ff6ab5ff]45"}, {1, u"[ff6ab5ff]45"}}},  // 2 + 3 on both
      {item(tonic, 1), {}, {}},                                                            // not identified
  };
  for (const Case& c : cases) {
    auto menu = open_with({{c.floor}, {}});
    io->previewed.clear();
    // The parts are kept in a variable so that the description is still in place while the panel
    // is read.
    const parts_t parts = describe_row(*menu, 83);
    EXPECT_EQ(io->previewed, c.previewed) << c.floor.id;
    // The whetstone's three levels on top of the worn sword's two give 40 + 5 = 45. The tonic
    // changes no level and compares nothing.
    EXPECT_EQ(compared_values(), c.compared) << c.floor.id;
    while (CProcess* top = CProcess::Top()) top->Release();
  }
}

TEST_F(Underfoot, AnInventoryRowShowsTheReachOfTheSkillItsItemIsUsedWith)
{
  data::item_section_for_change(data::game_data_store().items).items = {item(herb), item(tonic), item(sword),
                                                                        item(tonic, 1)};
  auto menu = open_with({{item(sword)}, {}});
  menu->on_decide(nullptr, any::CAny::FromInt(91));
  const std::shared_ptr<itemlike_menu_t> list = top_list();
  ASSERT_TRUE(list);
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> previewed;
  list->menu->for_each_item([&](const any::CAny& payload, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
    if (!payload.Holds<row_payload_t>()) return true;
    // Cleared for each row, so that every entry below holds one row's previews and a row without
    // any adds an empty list.
    io->previewed.clear();
    parts_t parts;
    list->describe(&label, parts);
    previewed.push_back(io->previewed);
    return true;
  });
  // Goods are aimed; another stack shows its whole reach; equipment and an
  // unknown item show none.
  EXPECT_EQ(previewed,
            (std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>>{{{herb, 0}}, {{tonic, -1}}, {}, {}}));
}

TEST_F(Underfoot, AnEquipRowComparesItsPlayerWearingTheFloorItem)
{
  data::game_data_store().exist.for_change() = {10, 20};
  data::item_t floor = item(sword);
  floor.level_or_rot.level = 4;
  open_with({{floor}, {}});
  using compared_t = std::vector<std::pair<int, std::u16string>>;
  // Level 4 on the first stat gives 44, shown in the current player's block alone.
  EXPECT_EQ(compared_values(), (compared_t{{0, u"[ff6ab5ff]44"}})) << "the cursor starts on Equip Aki";
  press(vk::DOWN);
  frame();
  // Moving to the other equip row takes the comparison out of the first block and puts it in the
  // second.
  EXPECT_EQ(compared_values(), (compared_t{{1, u"[ff6ab5ff]44"}})) << "Give Bea";
  while (CProcess* top = CProcess::Top()) top->Release();

  floor = item(sword, 1);
  open_with({{floor}, {}});
  EXPECT_TRUE(compared_values().empty()) << "an unknown item is not compared";
}

TEST_F(Underfoot, TheCommandRowOpensTheMenuOverWhatLiesThere)
{
  // Set before the camp starts, since the command menu is built over what the io reports.
  io->front = {{item(herb)}, {}};
  ASSERT_EQ(start_camp_process(io, make_camp_t(true)), 1);
  frame();
  auto& commands = dynamic_cast<command_menu_t&>(*top_node());
  sounds.clear();
  commands.on_decide(nullptr, any::CAny::FromInt(36));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  // A pointer cast gives null for another node type, so a wrong menu fails this check without
  // throwing.
  EXPECT_NE(dynamic_cast<lower_menu_t*>(top_node().get()), nullptr);
}

}  // namespace
