// The battle's item and equipment operations for the camp's menus: which
// entries may be used or put down, items moving between the inventory and
// the floor, equipping with its log lines and the end of the player's
// action, and the exchange with the floor item under the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/controller/gateway/equipment_commands.h"
#include "battle/controller/gateway/floor_item_commands.h"
#include "battle/controller/gateway/gateway.h"
#include "battle/controller/gateway/inventory_checks.h"
#include "battle/kit/battle_fixture.h"
#include "battle/kit/demo_inventory.h"
#include "battle/kit/tuned_config.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/valet_formation.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/range_table.h"
#include "battle/logic/use_permission.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/unit_base.h"
#include "dungeon/drawn_tiles.h"
#include "dungeon/stratum.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/status_section.h"
#include "game_data/store/value_tables.h"
#include "game_data/tdx_fixture.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;
namespace gw = tobiro::battle::gateway;

// Items of the test world.
constexpr int arrow = 0x05000010;       // stackable, may be thrown
constexpr int salve = 0x05000011;       // its skill costs nothing
constexpr int tonic = 0x05000012;       // its skill costs 99 MP
constexpr int grim_sword = 0x02000010;  // always cursed once worn
constexpr int crest_mail = 0x03000010;  // with the crest ring: combination text 289
constexpr int crest_ring = 0x04000010;
constexpr int charm = 0x04000012;  // passive 128
constexpr int player_id = battle_kit::wearer_player;
constexpr int valet_id = battle_kit::wearer_valet;

// The second number has two meanings: for equipment it is the wearer's id, with 0 for nobody, and
// for a stack it is the count. So (arrow, 3) is three arrows and (grim_sword, player_id) a sword
// the player wears.
data::item_t make_item(int kind, int owner_or_count = 0, std::uint32_t flags = 0)
{
  return battle_kit::make_inventory_item({kind, owner_or_count, flags});
}

class GatewayItems : public battle_kit::BattleFixture {
 protected:
  system_t& battle_with_player()
  {
    system_t& system = open_battle(battle_kit::floor_fixed);
    // The floor that came with the battle is dropped and replaced by one room of 7 x 7 cells, x
    // and y from 1 to 7. With the player at {3, 3}, the tests know which cells are free and which
    // are near.
    system.strata.floor_holder().floor.reset();
    EXPECT_TRUE(stratum::build_with(system.strata.floor_holder(), {}, [](ROGUE::CRogueMap& m) {
      draw_tiles(m, {"#########", "#0000000#", "#0000000#", "#0000000#", "#0000000#", "#0000000#", "#0000000#",
                     "#0000000#", "#########"});
    }));
    add_player(system, {3, 3});
    data::set_integer_value(0, player_id);
    return system;
  }

  // Replaces the whole inventory and returns the live list, not a copy; a test that wants the
  // state before an operation has to copy it. The player cache is dropped because what was worked
  // out from the old items, such as passives, would otherwise still be in use.
  data::item_list_t& stock(const std::vector<data::item_t>& items, std::uint32_t capacity = 30)
  {
    data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
    list.items = items;
    list.capacity = capacity;
    data::invalidate_player_cache();
    return list;
  }
  const data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }

  // The registry's lower objects include things that are not items, so the cast picks out the
  // items and skips the rest.
  std::vector<std::shared_ptr<litem_t>> floor_items(system_t& system)
  {
    std::vector<std::shared_ptr<litem_t>> items;
    for (const auto& [cell, lower] : system.registry.lowers())
      if (auto item = std::dynamic_pointer_cast<litem_t>(lower)) items.push_back(item);
    return items;
  }
  // The log also records sounds, drops and erased actors. Only entries that begin with "log " are
  // message lines, and those four characters are cut off.
  std::vector<std::string> log_lines()
  {
    std::vector<std::string> lines;
    for (const std::string& line : log->lines)
      if (line.rfind("log ", 0) == 0) lines.push_back(line.substr(4));
    return lines;
  }
};

// Inventory checks.

TEST_F(GatewayItems, ItemUseIsGreyedWhenThePartyCannotPayAndRefusedForWhatIsNotUsable)
{
  system_t& system = battle_with_player();
  // With 10 MP the salve, which costs nothing, can be paid for, and the tonic at 99 MP cannot.
  data::status_section_for_change().mp = 10;
  stock({make_item(salve, 1), make_item(tonic, 1), make_item(grim_sword)});
  struct row_t {
    std::int32_t index;
    std::int32_t answer;
  };
  // Three answers are told apart: 1 for usable, -1 for an item the party cannot pay for, and 0 for
  // one that cannot be used. Indices 3 and -1 lie on either side of the three entries and answer 0
  // as well.
  for (const row_t row : {row_t{0, 1}, row_t{1, -1}, row_t{2, 0}, row_t{3, 0}, row_t{-1, 0}}) {
    EXPECT_EQ(gw::can_use_item_at(system, row.index), row.answer) << row.index;
    // The plain yes or no treats -1 and 0 alike, so only the other function can tell a greyed
    // entry from a refused one.
    EXPECT_EQ(gw::can_use_item(system, row.index), row.answer > 0) << row.index;
  }
  // The registry remembers the player apart from its list of units, so both have to go before
  // there is no player.
  system.registry.units().clear();
  system.registry.forget_player();
  EXPECT_EQ(gw::can_use_item_at(system, 0), 0) << "no player unit";
}

TEST_F(GatewayItems, AnAppraisalToolAppraisesTheRestOnlyByItsChance)
{
  info::unitinf_t lens{};
  lens.id = 0x05000077;
  lens.type = 6;
  lens.effect_code = 1;  // appraisal
  // The item refers to the local record, which therefore has to outlive it.
  const data::item_t tool(&lens, 2);
  ASSERT_FALSE(tool.individual());
  struct row_t {
    double chance;
    bool target_given;
    bool widened;
  };
  // A chance of 0 with a target and a certain chance without one both leave the inventory unknown;
  // it takes the chance and a target together to widen the appraisal.
  for (const row_t row : {row_t{0.0, true, false}, row_t{1.0, false, false}, row_t{1.0, true, true}}) {
    const battle_kit::tuned_config_t config({{76, fixture::tv(row.chance)}});
    battle_with_player();
    const info::skillinf_t* skill = data::find_skillinf(0x10000034);
    ASSERT_NE(skill, nullptr);
    stock({make_item(crest_ring, 0, data::item_flag_unidentified), make_item(arrow, 2, data::item_flag_unidentified)});
    ASSERT_FALSE(inventory().items[0].is_identified());
    logic::skill_use_t use(0, skill, 0);
    const data::item_t target = make_item(crest_ring);
    gw::prepare_item_use(tool, use, nullptr, row.target_given ? &target : nullptr);
    // The target is a separate item, so entries that become known here do so only through the
    // widening, and then both of them do.
    for (const data::item_t& entry : inventory().items)
      EXPECT_EQ(entry.is_identified(), row.widened) << row.chance << row.target_given;
    ASSERT_NE(use.record, nullptr);
    // The use carries its own copy of the skill record, and the changed value goes into that copy.
    // Writing to the table's record would change each later use of the skill.
    EXPECT_EQ(use.record->reserved08, row.widened ? 0x23000009 : skill->reserved08) << row.chance;
    EXPECT_EQ(use.record->skill_id, skill->skill_id);
    EXPECT_NE(skill->reserved08, 0x23000009) << "the table's record is never changed";
  }
}

// A two-item use given both items logs their names, as they were and as
// they became, once its actions have run; the hook holds its own copies.
// Without both items, or with an empty text, nothing is added.
TEST_F(GatewayItems, ATwoItemUseLogsBothItemNamesAfterItsActions)
{
  battle_with_player();
  info::unitinf_t hone{};
  hone.id = 0x05000078;
  hone.type = 6;
  hone.effect_code = 3;  // two-item use
  const data::item_t tool(&hone, 2);
  const info::skillinf_t* skill = data::find_skillinf(0x10000034);
  ASSERT_NE(skill, nullptr);
  const data::item_t before = make_item(battle_kit::item_sword);
  data::item_t after = before;
  after.level_or_rot.level += 3;
  // Builds the name through the same function that fills in messages, so the expected line does
  // not depend on how a name is spelled or coloured.
  const auto name = [](const data::item_t& item) {
    bt_message_t message{u"<item>"};
    return data::append_name(item, message).body;
  };
  using logged_t = std::vector<std::unique_ptr<act::suborder_t>>;
  const fixture::private_data_folder_t folder;
  for (const std::string text : {"Honed <item> into <item2>.", ""}) {
    folder.write("btText", bt_text_fixture::document({{"2", bt_text_fixture::numbered({{106, text}})}}));
    // The text is changed on each pass, and the one already loaded must be let go before the new
    // document can be read.
    bt_text_release();
    logic::skill_use_t use(0, skill, 0);
    {
      // Both items go out of scope before the hook runs. A hook that kept the pointers would read
      // dead objects at the call below.
      const data::item_t first = before, second = after;
      gw::prepare_item_use(tool, use, &first, &second);
    }
    ASSERT_TRUE(use.suborder_hook);
    logged_t logged;
    use.suborder_hook(logged);
    if (text.empty()) {
      // The hook is set even for the empty text; it is only when it runs that it finds nothing to
      // add.
      EXPECT_TRUE(logged.empty()) << "an empty text adds no line";
      continue;
    }
    ASSERT_EQ(logged.size(), 1u);
    const auto* line = dynamic_cast<const act::show_log_t*>(logged[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->variant, 4);
    EXPECT_EQ(line->text, u"Honed " + name(before) + u" into " + name(after) + u".");
  }
  // One pair lacks the second item and the other lacks the first; in either case no hook is set at
  // all.
  for (const auto& [second, third] : {std::pair{&before, (const data::item_t*)nullptr}, {nullptr, &after}}) {
    logic::skill_use_t use(0, skill, 0);
    gw::prepare_item_use(tool, use, second, third);
    EXPECT_FALSE(use.suborder_hook) << "one item missing";
  }
  bt_text_release();
}

TEST_F(GatewayItems, RegroupingIntoTheRecordedFormationWaitsForEveryActiveValet)
{
  battle_with_player();
  info::skillinf_t regroup{};
  regroup.effect_kind = 55;
  regroup.first_param = logic::formation_restore_id;
  data::id_set_t& active = data::int_set_section_get(data::game_data_store().avalet);
  active = {563, 565};
  data::dungeon_t& dungeon = data::dungeon_section_for_change();
  struct row_t {
    bool recorded;
    std::vector<std::int32_t> placed;
    bool ready;
  };
  // Ready means that a formation is recorded and that it places exactly the active valets, 563 and
  // 565. The row with 563 and 564 has the right number but a wrong member, and the last row has
  // one valet too many.
  const row_t rows[] = {{false, {563, 565}, false},
                        {true, {563}, false},
                        {true, {563, 564}, false},
                        {true, {563, 565}, true},
                        {true, {563, 565, 567}, false}};
  for (const row_t& row : rows) {
    dungeon.pair_flag = row.recorded;
    dungeon.pair_map.clear();
    for (const std::int32_t id : row.placed) dungeon.pair_map[id] = {};
    EXPECT_EQ(gw::formation_ready(regroup), row.ready) << row.recorded << row.placed.size();
  }
  // The dungeon still holds the last row's formation, which does not match, so the answer can only
  // come from the different id.
  regroup.first_param = 0x22000100;
  EXPECT_TRUE(gw::formation_ready(regroup)) << "a regrouping into a new shape is always ready";
}

TEST_F(GatewayItems, AWornCursedItemIsNeverPutDown)
{
  system_t& system = battle_with_player();
  stock({make_item(grim_sword, player_id, data::item_flag_cursed), make_item(grim_sword, 0, data::item_flag_cursed),
         make_item(arrow, 3), make_item(battle_kit::item_sword)});
  EXPECT_FALSE(gw::can_put_down(system, 0, false)) << "worn and cursed, though its record allows it";
  // The entry is in the list, yet the answer is false: a worn cursed item counts as not there for
  // these operations.
  EXPECT_FALSE(gw::inventory_entry_present(system, 0));
  EXPECT_TRUE(gw::can_put_down(system, 1, false)) << "the same sword nobody wears";
  EXPECT_TRUE(gw::can_put_down(system, 2, false));
  EXPECT_FALSE(gw::can_put_down(system, 2, true)) << "the strict test asks the second permission too";
  EXPECT_FALSE(gw::can_put_down(system, 3, false)) << "a record that forbids it";
  EXPECT_FALSE(gw::can_put_down(system, 4, false)) << "outside the list";
}

TEST_F(GatewayItems, TheEnginesHookAsksTheStrictPutDownOnceCountedWithoutAController)
{
  system_t& system = battle_with_player();
  ASSERT_FALSE(system.lifecycle.controller());
  stock({make_item(grim_sword, player_id, data::item_flag_cursed), make_item(grim_sword, 0, data::item_flag_cursed),
         make_item(arrow, 3), make_item(battle_kit::item_sword)});
  // Runs from one before the first of four entries to one past the last, so refused and invalid
  // indices are covered too.
  for (std::int32_t index = -1; index <= 4; ++index) {
    const std::uint32_t before = battle::logic::action_serial;
    EXPECT_EQ(battle::battle_io_hook(system, index), gw::can_put_down(system, index, true) ? 1 : 0) << index;
    // The serial goes up by one for each question, whatever the answer, so even an index outside
    // the list counts.
    EXPECT_EQ(battle::logic::action_serial, before + 1) << index;
  }
}

TEST_F(GatewayItems, PassiveOneTwentyEightTurnsAnItemsActionIntoItsStrongerForm)
{
  system_t& system = battle_with_player();
  stock({make_item(arrow, 2)});
  const info::skillinf_t* plain = gw::item_action_skill(system, arrow);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->skill_id, 0x10000034);
  // The charm is given the player as its owner, since the passive is to come from a worn item.
  // Restocking also clears the cached passives; without that the second lookup could still answer
  // from the first inventory.
  stock({make_item(arrow, 2), make_item(charm, player_id)});
  const info::skillinf_t* stronger = gw::item_action_skill(system, arrow);
  ASSERT_NE(stronger, nullptr);
  // The stronger form is found by adding 0x30 to the skill's id: 0x10000034 becomes 0x10000064.
  EXPECT_EQ(stronger->skill_id, 0x10000034 + 0x30);
}

TEST_F(GatewayItems, AThrowNeedsNoConfirmationUnlessItWouldReachTheParty)
{
  struct row_t {
    horizontal_t<int> valet;
    horizontal_t<int> enemy;
    std::int32_t command_type;
    bool safe;
    bool reaches_someone;
  };
  // The player stands at {3, 3}. In the first row the valet is one cell away and the enemy two, so
  // the throw meets the valet. In the other rows the enemy is next to the player and the valet
  // three cells down, still in range: type 0 stops at the enemy, type 1 counts the valet too.
  const row_t rows[] = {
      {{4, 3}, {3, 5}, 0, false, true},  // the valet is the nearest target
      {{3, 6}, {4, 3}, 0, true, true},   // only the nearest target counts for a throw
      {{3, 6}, {4, 3}, 1, false, true},  // every target counts for the others
  };
  // The throws reach the four neighbours and three cells up and down.
  logic::install_bt_range(fixture::document(fixture::tv_object{
      {std::to_string(battle_kit::range_long),
       fixture::tv_object{
           {"1", fixture::tv_array{0, fixture::tv_array{1, 0, -1, 0, 0, 1, 0, -1, 0, 2, 0, -2, 0, 3, 0, -3}}}}}}));
  for (const row_t& row : rows) {
    system_t& system = battle_with_player();
    add_unit(system, unit_type_valet, battle_kit::race_valet, row.valet);
    add_unit(system, unit_type_enemy, battle_kit::race_enemy, row.enemy);
    stock({make_item(arrow, 2)});
    EXPECT_EQ(gw::item_command_safe(system, 0, row.command_type), row.safe) << row.valet.x << "," << row.valet.y;
    // This asks only whether a party member is in range at all, so it stays true in the second
    // row, where the throw itself needs no confirmation.
    EXPECT_EQ(gw::item_command_safe_ex(system, 0, row.command_type), row.reaches_someone)
        << row.valet.x << "," << row.valet.y;
    // Each row opens a battle of its own, so the old one is closed before the next begins.
    battle_kit::battle_release();
  }
  // The range table is shared by the process and would otherwise stay in force for later tests.
  logic::release_bt_range();
}

// Floor items.

TEST_F(GatewayItems, AnItemCommandLaysOneUnitOfTheEntryAtThePlayersFeet)
{
  system_t& system = battle_with_player();
  struct row_t {
    std::int32_t count;
    std::size_t entries_left;
  };
  // From five arrows one is laid down and four stay; from a single arrow the entry itself
  // disappears, as no entry is left with a count of 0.
  for (const row_t row : {row_t{5, 1}, row_t{1, 0}}) {
    // The object laid down by the row before is removed, so that exactly one item is expected on
    // the floor.
    system.registry.lowers().clear();
    stock({make_item(arrow, row.count)});
    gw::item_command_t command;
    ASSERT_TRUE(gw::prepare_item_command(system, 0, command, 0)) << row.count;
    ASSERT_EQ(inventory().items.size(), row.entries_left);
    if (row.entries_left) {
      EXPECT_EQ(inventory().items[0].owner_or_count, row.count - 1);
    }
    const auto lying = floor_items(system);
    ASSERT_EQ(lying.size(), 1u);
    // The command refers to the very object on the floor, not to a copy of the item.
    EXPECT_EQ(lying[0], command.object);
    EXPECT_EQ(lying[0]->item.owner_or_count, 1);
    EXPECT_EQ(lying[0]->cell, (horizontal_t<int>{3, 3}));
    EXPECT_EQ(command.command_skill->skill_id, 0x10000020);
    EXPECT_EQ(command.action_skill->skill_id, 0x10000034);
  }
  // The refused calls that follow must leave all five arrows in place: type and index are checked
  // before a unit is taken from the entry.
  stock({make_item(arrow, 5)});
  gw::item_command_t command;
  EXPECT_FALSE(gw::prepare_item_command(system, 0, command, 7)) << "no command of that type";
  EXPECT_FALSE(gw::prepare_item_command(system, 1, command, 0)) << "outside the list";
  EXPECT_EQ(inventory().items[0].owner_or_count, 5);
  // Without a controller the drop is refused before anything is laid down, so the count is still 5
  // afterwards.
  EXPECT_EQ(gw::drop_item(system, nullptr, 0, 0), camp::io_t::refused) << "no controller to take the turn";
  EXPECT_EQ(inventory().items[0].owner_or_count, 5);
}

TEST_F(GatewayItems, PuttingDownLaysTheWholeEntryBesideThePlayer)
{
  system_t& system = battle_with_player();
  stock({make_item(arrow, 5)});
  bool flag = true;
  ASSERT_EQ(gw::put_down(system, 0, flag), camp::io_t::done);
  // The flag starts as true and is lowered only when the operation succeeds; the refused call in
  // the next test leaves it up.
  EXPECT_FALSE(flag);
  EXPECT_TRUE(inventory().items.empty());
  const auto lying = floor_items(system);
  ASSERT_EQ(lying.size(), 1u);
  // The whole stack moves as one object, unlike an item command, which takes a single unit.
  EXPECT_EQ(lying[0]->item.owner_or_count, 5);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Put down [ffff40]{00}Arrow x5[]."});
  EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), "sound sb050 1.000000"), log->lines.end());
  // The drop is written with the object's own id, which is known only after the item lies on the
  // floor.
  EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), "drop " + std::to_string(lying[0]->id) + " 0.000000"),
            log->lines.end());
}

TEST_F(GatewayItems, PuttingDownWithoutAFreeCellKeepsTheItem)
{
  system_t& system = battle_with_player();
  // Puts an object on each of the 49 floor cells, the player's included, so that no cell is left
  // to take the item.
  for (int y = 1; y < 8; ++y)
    for (int x = 1; x < 8; ++x)
      system.population.add_lower(*data::find_unitinf(battle_kit::object_type_2), {x, y}, 0, 0);
  stock({make_item(arrow, 5)});
  // Counted after the floor has been filled; an equal number at the end shows that nothing was
  // added or pushed out.
  const std::size_t objects = system.registry.lowers().size();
  bool flag = true;
  EXPECT_FALSE(gw::has_free_cell(system, 0));
  EXPECT_EQ(gw::put_down(system, 0, flag), camp::io_t::refused);
  EXPECT_TRUE(flag);
  ASSERT_EQ(inventory().items.size(), 1u);
  EXPECT_EQ(inventory().items[0].owner_or_count, 5);
  EXPECT_EQ(system.registry.lowers().size(), objects);
}

TEST_F(GatewayItems, ACommandOnAFloorStackSplitsOffOneUnit)
{
  system_t& system = battle_with_player();
  stock({});
  // The floor already holds the stack on the player's cell. The command is then asked for by an
  // equal item, not by the object itself.
  const auto stack = system.population.add_item(*data::find_unitinf(arrow), {3, 3}, 0, make_item(arrow, 3));
  gw::item_command_t command;
  ASSERT_TRUE(gw::prepare_floor_item_command(system, make_item(arrow, 3), command, 0));
  EXPECT_EQ(stack->item.owner_or_count, 2);
  // Three arrows become two in the old object and one in a new object on the same cell. The
  // command takes the new one, so the rest of the stack stays where it is.
  ASSERT_NE(command.object, stack);
  EXPECT_EQ(command.object->item.owner_or_count, 1);
  EXPECT_EQ(command.object->cell, stack->cell);
  EXPECT_EQ(floor_items(system).size(), 2u);

  const auto single = system.population.add_item(*data::find_unitinf(salve), {3, 3}, 0, make_item(salve, 1));
  ASSERT_TRUE(gw::prepare_floor_item_command(system, make_item(salve, 1), command, 0));
  EXPECT_EQ(command.object, single) << "a single unit is used as it lies";
  EXPECT_FALSE(gw::prepare_floor_item_command(system, make_item(tonic, 1), command, 0)) << "nothing of that id";
}

TEST_F(GatewayItems, PickingUpTakesTheFloorItemIntoTheInventory)
{
  system_t& system = battle_with_player();
  stock({});
  const auto lying = system.population.add_item(*data::find_unitinf(arrow), {3, 3}, 0, make_item(arrow, 4));
  bool flag = true;
  EXPECT_TRUE(gw::can_pick_up(system, lying->item));
  ASSERT_EQ(gw::pick_up(system, make_item(arrow, 4), flag), camp::io_t::done);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(floor_items(system).empty());
  ASSERT_EQ(inventory().items.size(), 1u);
  EXPECT_EQ(inventory().items[0].owner_or_count, 4);
  EXPECT_EQ(log_lines().size(), 1u) << "the item's own line";
  // The test still owns the object, so its id can be read although the floor no longer holds it.
  EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), "erase actor " + std::to_string(lying->id)),
            log->lines.end());
  // The item has left the floor, so asking for it a second time is refused and not served from the
  // inventory.
  EXPECT_EQ(gw::pick_up(system, make_item(arrow, 4), flag), camp::io_t::refused) << "nothing left to take";
}

TEST_F(GatewayItems, AFloorItemIsFoundByTheSameItemBeforeTheSameKind)
{
  system_t& system = battle_with_player();
  const auto four = system.population.add_item(*data::find_unitinf(arrow), {3, 3}, 0, make_item(arrow, 4));
  const auto two = system.population.add_item(*data::find_unitinf(arrow), {3, 3}, 0, make_item(arrow, 2));
  system.population.add_item(*data::find_unitinf(arrow), {6, 6}, 0, make_item(arrow, 7));  // out of the player's reach
  ASSERT_TRUE(four && two);
  struct case_t {
    const char* what;
    data::item_t asked;
    std::shared_ptr<litem_t> found;
  };
  // Two arrows match the second object exactly, so it wins over the first. Seven arrows match only
  // the stack at {6, 6}, which is out of reach, so the search falls back to the first of the same
  // kind, the stack of four.
  for (const case_t& c : {case_t{"the same item, though not the first", make_item(arrow, 2), two},
                          {"the same kind, the first", make_item(arrow, 7), four},
                          {"another kind", make_item(salve, 2), nullptr}})
    EXPECT_EQ(gw::find_floor_item(system, c.asked), c.found) << c.what;
}

// Equipment.

TEST_F(GatewayItems, ACompletedCombinationIsLoggedOnce)
{
  system_t& system = battle_with_player();
  // The second ring is there to be put on once the set is already complete; it must not bring the
  // combination line again.
  stock({make_item(crest_mail), make_item(crest_ring), make_item(crest_ring)});
  int ends = 0;
  const gw::action_end_t end = [&](unit::unit_t&, bool) { ++ends; };
  // The entries keep their places while they are put on, so the three indices stay valid through
  // the loop.
  for (const std::int32_t index : {0, 1, 2})
    EXPECT_EQ(gw::equip(system, {player_id, index}, {}, end), camp::io_t::handed_over);
  // The combination line follows the line of the ring that completes the set: mail, ring,
  // combination, ring. It does not end an action of its own, so there are three ends for four
  // lines.
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"Equipped [ffff40]{00}Crest mail[].", "Equipped [ffff40]{00}Crest ring[].",
                                      "The crest set shines.", "Equipped [ffff40]{00}Crest ring[]."}));
  EXPECT_EQ(ends, 3);
}

TEST_F(GatewayItems, EquippingAKindMakesItsCopiesOnTheFloorKnown)
{
  system_t& system = battle_with_player();
  stock({make_item(crest_ring, 0, data::item_flag_unidentified)});
  system.population.add_item(*data::find_unitinf(crest_ring), {5, 5}, 0,
                             make_item(crest_ring, 0, data::item_flag_unidentified));
  // The mail is the counterexample: it is unknown as well but of another kind, so it must stay
  // unknown.
  system.population.add_item(*data::find_unitinf(crest_mail), {5, 6}, 0,
                             make_item(crest_mail, 0, data::item_flag_unidentified));
  // Both callbacks are empty here, and the equip still goes through.
  ASSERT_EQ(gw::equip(system, {player_id, 0}, {}, {}), camp::io_t::handed_over);
  EXPECT_TRUE(inventory().items[0].is_identified());
  for (const auto& item : floor_items(system))
    EXPECT_EQ(item->item.is_identified(), item->item.id == crest_ring) << item->item.id;
}

TEST_F(GatewayItems, EquippingFromTheFloorTakesTheItemFirst)
{
  system_t& system = battle_with_player();
  stock({make_item(salve, 2)});
  system.population.add_item(*data::find_unitinf(crest_mail), {3, 3}, 0, make_item(crest_mail));
  int ends = 0;
  const gw::action_end_t end = [&](unit::unit_t&, bool) { ++ends; };
  // A ring is asked for while only the mail lies there. The refusal comes before anything is
  // moved, so the inventory keeps its one entry.
  EXPECT_EQ(gw::equip_floor_item(system, player_id, make_item(crest_ring), {}, end), camp::io_t::refused)
      << "nothing of that kind lies there";
  EXPECT_EQ(inventory().items.size(), 1u);
  ASSERT_EQ(gw::equip_floor_item(system, player_id, make_item(crest_mail), {}, end), camp::io_t::handed_over);
  EXPECT_TRUE(floor_items(system).empty());
  ASSERT_EQ(inventory().items.size(), 2u);
  // The mail is added behind the salve, at index 1, and already has the player as its wearer.
  EXPECT_EQ(inventory().items[1].owner_or_count, player_id);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Equipped [ffff40]{00}Crest mail[]."}) << "no pick-up lines";
  // The refused attempt did not end the action; the single end belongs to the equip that worked.
  EXPECT_EQ(ends, 1);
}

TEST_F(GatewayItems, UnequippingLogsTheLineAndSpendsNoTurn)
{
  system_t& system = battle_with_player();
  stock({make_item(crest_mail, player_id), make_item(arrow, 3)});
  EXPECT_EQ(gw::unequip(system, {player_id, 0}), camp::io_t::done);
  // The valet is named for an arrow stack. The line is still logged under the valet's name, but
  // the count shares its field with the wearer's id and must not be set to 0.
  EXPECT_EQ(gw::unequip(system, {valet_id, 1}), camp::io_t::done);
  EXPECT_EQ(inventory().items[0].owner_or_count, 0);
  EXPECT_EQ(inventory().items[1].owner_or_count, 3) << "a stack keeps its count";
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Took off [ffff40]{00}Crest mail[].",
                                                   "[80ffff]Kite[] took off [ffff40]{00}Arrow x3[]."}));
}

TEST_F(GatewayItems, ARevealedCurseOnThePlayerEndsHisActionWithTheFlagOff)
{
  system_t& system = battle_with_player();
  // The same sword is put on by the player and then by the valet. The curse appears both times,
  // but only the player's action ends with the flag off: false for the player, true for the valet.
  for (const std::int32_t owner : {player_id, valet_id}) {
    stock({make_item(grim_sword)});
    log->lines.clear();
    std::vector<bool> flags;
    EXPECT_EQ(gw::equip(system, {owner, 0}, {}, [&](unit::unit_t&, bool flag) { flags.push_back(flag); }),
              camp::io_t::handed_over);
    // The sword was stocked without the cursed flag, so the flag must have been set by putting it
    // on.
    EXPECT_TRUE(inventory().items[0].cursed());
    EXPECT_EQ(flags, std::vector<bool>{owner != player_id}) << owner;
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("is cursed!"), std::string::npos);
  }
  stock({make_item(grim_sword)});
  std::vector<bool> flags;
  gw::equip(
      system, {player_id, 0}, [](std::int32_t) { return true; },
      [&](unit::unit_t&, bool flag) { flags.push_back(flag); });
  EXPECT_FALSE(inventory().items[0].cursed()) << "the owner shook the curse off";
  EXPECT_EQ(flags, std::vector<bool>{true});
}

TEST_F(GatewayItems, AFailedEquipChangesNothingLogsNothingAndSpendsNoTurn)
{
  system_t& system = battle_with_player();
  struct row_t {
    std::int32_t index;
    camp::io_t::result_id answer;
  };
  const row_t rows[] = {
      {4, camp::io_t::erased},           // outside the list
      {1, camp::io_t::partial},          // a stack is no equipment
      {2, camp::io_t::cursed_equipped},  // a cursed sword is worn already
  };
  for (const row_t row : rows) {
    // The returned list is copied here on purpose; a reference would follow the live inventory,
    // and the comparison below would compare it with itself.
    const data::item_list_t before = stock({make_item(crest_mail), make_item(arrow, 2), make_item(grim_sword),
                                            make_item(battle_kit::item_sword, player_id, data::item_flag_cursed)});
    log->lines.clear();
    bool ended = false;
    // Index 2 is itself wearable; it is refused because entry 3, a cursed sword, is already worn
    // by the player.
    EXPECT_EQ(gw::equip(system, {player_id, row.index}, {}, [&](unit::unit_t&, bool) { ended = true; }), row.answer)
        << row.index;
    EXPECT_FALSE(ended);
    EXPECT_TRUE(log_lines().empty());
    ASSERT_EQ(inventory().items.size(), before.items.size());
    // Entries are compared one by one with the copy, so a change to a wearer, a count or a flag
    // would show as well as a missing entry.
    for (std::size_t i = 0; i < before.items.size(); ++i) EXPECT_TRUE(inventory().items[i].equals(before.items[i]));
  }
}

TEST_F(GatewayItems, SwappingWithAFullInventoryLaysTheEntryWhereTheFloorItemLay)
{
  system_t& system = battle_with_player();
  // Two entries with a capacity of 2 leave no room, so the arrows can come in only because the
  // mail goes out.
  stock({make_item(crest_mail), make_item(salve, 2)}, 2);
  const auto lying = system.population.add_item(*data::find_unitinf(arrow), {3, 3}, 0, make_item(arrow, 4));
  bool flag = true;
  // This is the answer of a swap that worked: the flag is lowered and both items have changed
  // places.
  ASSERT_EQ(gw::swap(system, make_item(arrow, 4), flag, 0), camp::io_t::full);
  EXPECT_FALSE(flag);
  ASSERT_EQ(inventory().items.size(), 2u);
  // Taking out entry 0 moves the salve up to index 0, and the arrows are added behind it.
  EXPECT_EQ(inventory().items[0].id, salve);
  EXPECT_EQ(inventory().items[1].id, arrow);
  const auto now_lying = floor_items(system);
  ASSERT_EQ(now_lying.size(), 1u);
  EXPECT_EQ(now_lying[0]->item.id, crest_mail);
  EXPECT_EQ(now_lying[0]->cell, (horizontal_t<int>{3, 3}));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Left [ffff40]{00}Crest mail[] for [ffff40]{00}Arrow x4[]."});
}

TEST_F(GatewayItems, AFailedSwapLeavesTheInventoryExactlyAsBefore)
{
  system_t& system = battle_with_player();
  // The mail is worn, so the comparison below also shows that a failed swap does not take it off.
  // The copy again keeps the state from before the call.
  const data::item_list_t before = stock({make_item(crest_mail, player_id), make_item(salve, 2)}, 2);
  bool flag = true;
  EXPECT_EQ(gw::swap(system, make_item(arrow, 4), flag, 0), camp::io_t::refused) << "nothing lies there";
  EXPECT_TRUE(flag);
  // The capacity is compared along with the entries, as it belongs to the list that must come back
  // unchanged.
  EXPECT_EQ(inventory().capacity, before.capacity);
  ASSERT_EQ(inventory().items.size(), before.items.size());
  for (std::size_t i = 0; i < before.items.size(); ++i) EXPECT_TRUE(inventory().items[i].equals(before.items[i]));
}

TEST_F(GatewayItems, AWornCursedEntryLeavesItsOwnerBeforeItIsSwapped)
{
  system_t& system = battle_with_player();
  // A worn cursed sword cannot be put down, yet it can be swapped. The list has the default room
  // for 30 entries here, so the same answer below does not depend on the inventory being full.
  stock({make_item(grim_sword, player_id, data::item_flag_cursed)});
  system.population.add_item(*data::find_unitinf(arrow), {3, 3}, 0, make_item(arrow, 4));
  bool flag = true;
  ASSERT_EQ(gw::swap(system, make_item(arrow, 4), flag, 0), camp::io_t::full);
  const auto lying = floor_items(system);
  ASSERT_EQ(lying.size(), 1u);
  EXPECT_EQ(lying[0]->item.id, grim_sword);
  // The sword must lose its wearer on the way out; otherwise an item on the floor would still name
  // the player as its owner.
  EXPECT_FALSE(lying[0]->item.equipped());
  // The player's side is checked too: the first equipment place reads 0, so nothing is worn there
  // any more.
  EXPECT_EQ(data::equipped_ids(inventory(), player_id)[0], 0);
}

}  // namespace
