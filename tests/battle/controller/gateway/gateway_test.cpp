/*
 * Exercises the battle's gateway, battle::io_t, through which the camp's menus act on a running
 * battle, along with the preview helpers that turn aims into highlighted cells. The fixture puts a
 * stage, a controller and a recording skill engine on top of the board's player, so a test can
 * build a gateway, call it, and read the outcome from the return value, the controller's turn mode
 * and the engine's notes. The preview-geometry tests run without the fixture and feed aims to free
 * functions. Game data, text tables and the action counter are process-wide, so tests compare
 * against a value taken beforehand or release what they loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/controller/gateway/gateway.h"
#include "battle/controller/gateway/target_preview.h"
#include "battle/controller/main.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/hud/arrow.h"
#include "battle/logic/skill_use.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "battle/hud/battle_stage.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/valet_unit.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/turn_board.h"
#include "camp/camp_links.h"
#include "camp/facilities/command_rows.h"
#include "camp/facilities/facilities.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "runtime/three_d.h"
#include "game_data/store/camp_party_operations.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "game_data/static_tables.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"
#include "runtime/scenario_bridge.h"

namespace {

using namespace tobiro;
using battle::main_t;
using result_id = camp::io_t::result_id;

// Notes the skill of every use the player's commands run.
struct noting_engine_t : battle::turn::null_player_skill_engine_t {
  // Runs nothing: it copies the fields the tests compare and returns true, so a call that reaches
  // it counts as a performed use. An empty `used` afterwards therefore shows that the gateway
  // turned the request down before the engine was asked.
  bool execute_skill(battle::unit::unit_t&, battle::logic::skill_use_t& use, std::uint32_t, std::int32_t,
                     battle::act::order_list_t&, std::size_t, std::shared_ptr<battle::act::action_t>&) override
  {
    // A use may carry no record, and is then noted as skill 0, so the four lists still grow
    // together and the same index in each belongs to the same use.
    used.push_back(use.record ? use.record->skill_id : 0);
    items.push_back(use.item_id);
    inventory_indices.push_back(use.inventory_index);
    named_items.push_back({use.word_c, use.word_d});
    return true;
  }
  std::vector<std::int32_t> used;
  std::vector<std::int32_t> items;
  std::vector<std::int32_t> inventory_indices;
  std::vector<std::pair<std::int32_t, std::int32_t>> named_items;
};

// Each test gets a fresh controller over the board's system. Members are destroyed in reverse
// order, so the controller goes before the stage, the events bridge and the maker whose turn_mark
// it was given a pointer to.
class Gateway : public turn_kit::TurnBoard {
 protected:
  // The order matters: the base builds the system and the player, the stage needs the events
  // bridge, and the controller comes last because it is built over the finished system.
  void SetUp() override
  {
    TurnBoard::SetUp();
    events = std::make_unique<core::scenario_bridge_t>(system);
    stage = std::make_shared<battle::battle_stage_t>(*system, system, events.get());
    system->parts.stage = stage;
    // The mark is filled in before the controller receives its address below, and it lives in a
    // member so that the address stays good for the controller's whole life.
    maker.turn_mark = battle::current_turn_mark(*system);
    // The turns ask for autosaves; a test writes no save.
    system->lifecycle.set_save_disabled(true);
    controller = pre_shared::make<main_t>(system, 0u, &maker.turn_mark);
    system->lifecycle.set_controller(controller);
  }

  // Ends the controller while the system it works on still exists, then lets the base take the
  // board apart. The null check is needed because a test may already have left and reset the
  // controller itself.
  void TearDown() override
  {
    if (controller) controller->leave();
    controller.reset();
    TurnBoard::TearDown();
  }

  // Takes the player out of all three places that know of it: the unit map, the registry's own
  // note of who the player is, and the fixture's pointer. The id is read first, since the last
  // step drops the pointer it is read through.
  void remove_player()
  {
    system->registry.units().erase(player->id);
    system->registry.forget_player();
    player.reset();
  }

  // The item list of the global game data store, not a copy, so what a test puts in here is what
  // the gateway reads.
  static data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }

  battle::main_maker_t maker;
  std::unique_ptr<core::scenario_bridge_t> events;
  std::shared_ptr<battle::stage_parts_t> stage;
  std::shared_ptr<main_t> controller;
  noting_engine_t engine;
  // Puts `engine` in the global engine slot for as long as the fixture lives. It has to stay
  // declared after `engine`, so that it is destroyed before the object it installed.
  scoped_install<battle::turn::player_skill_engine_t> use_engine{battle::turn::player_skill_engine(), engine};
};

// The skill the player's attack takes as its source once passive_marked_attack is added; choosing
// it from the menu counts as the attack rather than as a use.
constexpr std::int32_t marked_attack = 570425392;
constexpr std::int32_t marked_other = 570426892;
constexpr std::int32_t plain_skill = 570425360;

TEST_F(Gateway, EveryGatewayIsCountedAsAnActionAndNeedsTheController)
{
  // The counter is global and earlier tests have moved it, so only the difference is checked: two
  // gateways made, one directly and one through the camp's link, give before + 2.
  const std::uint32_t before = battle::logic::action_serial;
  const std::shared_ptr<battle::io_t> first = battle::make_battle_io();
  const std::shared_ptr<camp::io_t> second = camp::battle_link()->make_battle_io();
  EXPECT_EQ(battle::logic::action_serial, before + 2);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(second->in_battle()) << "the camp's menus get the battle's gateway";
  EXPECT_EQ(first->main, controller.get());

  // With the controller gone the maker must return null and leave the counter alone, so it still
  // stands at before + 2 and not before + 3.
  controller->leave();
  controller.reset();
  EXPECT_EQ(battle::make_battle_io(), nullptr);
  EXPECT_EQ(battle::logic::action_serial, before + 2) << "no gateway, no count";
}

TEST_F(Gateway, WithoutThePlayerEveryCallRefusesOrAnswersTheStoredValues)
{
  // Stored values chosen to be told apart from live ones: with no player the gauge shows 0 of the
  // stored 40 HP.
  data::status_section_get().hp = 40.0;
  data::set_integer_value(14, 5);
  data::status_section_get().mp = 3;
  inventory().items.resize(1);
  inventory().items[0].id = plain_skill;
  remove_player();
  battle::io_t io(system, controller.get());
  EXPECT_FALSE(io.has_player_unit());
  EXPECT_EQ(io.player_hp().current, 0.0);
  EXPECT_EQ(io.player_hp().maximum, 40.0);
  // The maximum is the stored MP of 3, not the 5 put into value 14; with a live player it is value
  // 14 that sets the limit, as the gauge test shows.
  EXPECT_EQ(io.player_mp().maximum, 3);
  EXPECT_FALSE(io.player_has_passive_37());
  EXPECT_FALSE(io.has_passive_107());
  EXPECT_FALSE(io.can_use_skill(plain_skill));
  EXPECT_FALSE(io.can_use_deviltry(plain_skill));
  EXPECT_TRUE(io.front_objects().items.empty());
  EXPECT_TRUE(io.learnable_skills().empty());
  EXPECT_TRUE(io.deviltry_skills().empty());
  EXPECT_TRUE(io.player_cells().empty());
  // Five ways to hand a use to the battle, all of which must refuse before touching the engine or
  // the turn mode, as the checks after the loop confirm.
  const std::vector<result_id> handed = {io.use_skill(plain_skill, 0), io.use_deviltry(plain_skill, 0),
                                         io.summon(plain_skill, 1, 0), io.food_to_sweets(plain_skill, 0, 0),
                                         io.use_item(0, 0, nullptr, nullptr)};
  for (const result_id r : handed) EXPECT_EQ(r, camp::io_t::refused);
  EXPECT_TRUE(engine.used.empty());
  EXPECT_EQ(controller->turns.use_mode(), 0);
  // The item menus' operations reach the battle's answers, not the camp's
  // (the camp would let the entry be used).
  EXPECT_FALSE(io.can_use_item(0));
  EXPECT_FALSE(io.battle_item_check_c(0, false));
  EXPECT_EQ(io.battle_item_action_a(0, 0, 0), camp::io_t::refused);
  EXPECT_EQ(io.battle_item_action_c(0, 0), camp::io_t::refused);
  // pick_up takes the flag by reference, so a named variable is needed; only the refusal is
  // checked here.
  bool flag = true;
  EXPECT_EQ(io.pick_up(inventory().items[0], flag), camp::io_t::refused);
  EXPECT_EQ(io.use_object(0), camp::io_t::refused);
}

TEST_F(Gateway, GaugesKeepTheLiveValuesWithinTheirMaxima)
{
  struct Case {
    double hp;
    std::int32_t mp;
    // A negative number stands for "shown unchanged". So 0.5 HP shows as 0, 1.0e9 shows as exactly
    // the maximum, and 1.0 shows as 1.0. The MP column, with a maximum of 2, turns 3 into 2 and -1
    // into 0 and leaves 1 alone.
    double shown_hp;  // in units of the maximum
    std::int32_t shown_mp;
  };
  const Case cases[] = {{0.5, 3, 0.0, 2}, {1.0e9, -1, 1.0, 0}, {1.0, 1, -1.0, 1}};
  data::set_integer_value(14, 2);
  battle::io_t io(system, controller.get());
  const double maximum = player->max_hp();
  // The third case expects 1.0 HP to pass through untouched, which says something only if the
  // maximum lies above it.
  ASSERT_GT(maximum, 1.0);
  for (const Case& c : cases) {
    player->set_hp(c.hp, false);
    data::status_section_get().mp = c.mp;
    const data::gauge_t<double> hp = io.player_hp();
    EXPECT_EQ(hp.current, c.shown_hp < 0.0 ? c.hp : c.shown_hp * maximum) << c.hp;
    EXPECT_EQ(hp.maximum, maximum);
    EXPECT_EQ(io.player_mp().current, c.shown_mp) << c.mp;
    EXPECT_EQ(io.player_mp().maximum, 2);
  }
}

// The status panel's numbers for the heroine in charge are her live unit's,
// as the HUD shows them, even where the stored party's differ (here a type
// word that scales her HP by her level); the one not in charge keeps the
// stored ones.
TEST_F(Gateway, TheStatusOfTheHeroineInChargeIsHerLiveUnits)
{
  battle::io_t io(system, controller.get());
  const std::int32_t id = player->record->id;
  // Changes the live unit only, leaving the stored party as it was, so that the two sources
  // disagree.
  player->set_type_word(player->type_word() | 0x04);
  std::uint32_t colour = 0;
  const camp::io_t::status_t stored = data::unit_status(id, nullptr, false, colour);
  const camp::io_t::status_t status = io.unit_status(id, nullptr, false, 0);
  const battle::unit::stats_t live = player->final_stats();
  // Guards against an empty test: if live and stored HP were equal, the loop below would pass
  // whichever source the gateway used.
  ASSERT_NE(stored.stats[0], std::int32_t(live[0])) << "the live HP should differ from the stored";
  for (std::size_t i = 0; i < live.size(); ++i) EXPECT_EQ(status.stats[i], std::int32_t(live[i])) << "stat " << i;
  // The two heroines have the ids 10 and 20, so this picks whichever is not the live player; her
  // stats must equal the stored ones exactly.
  const std::int32_t other = id == 10 ? 20 : 10;
  EXPECT_EQ(io.unit_status(other, nullptr, false, 0).stats, data::unit_status(other, nullptr, false, colour).stats);
}

TEST_F(Gateway, ACaptionOfAClosedMenuLeavesTheStackBeforeTheNextIsPushed)
{
  battle::io_t io(system, controller.get());
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  // A caption with no owner is not kept: the call returns false, and the two pushes after it bring
  // the stack to exactly 2.
  EXPECT_FALSE(io.location_caption(u"ignored", nullptr, false));
  io.location_caption(u"items", first, false);
  io.location_caption(u"skills", second, false);
  ASSERT_EQ(io.captions.size(), 2u);
  // Dropping the last owner of "skills" stands for closing that menu. The stack does not keep
  // owners alive, so the next push removes the dead entry first and the size stays 2 instead of
  // reaching 3.
  second.reset();
  io.location_caption(u"items", first, false);
  EXPECT_EQ(io.captions.size(), 2u);
  io.location_caption(u"", first, false);
  EXPECT_EQ(io.captions.size(), 2u) << "an empty text only shows the top again";
  // With the last argument true the stack is emptied even though `first` is still alive and owns
  // what is on it.
  io.location_caption(u"", nullptr, true);
  EXPECT_TRUE(io.captions.empty());
}

TEST_F(Gateway, AMenuChoiceTakesThePlayersTurnAndTheAttackSwallowsTheNextInput)
{
  // Makes the player's own attack come from marked_attack, which the assertion confirms; without
  // it the third case below would have no attack to match.
  player->add_passives(battle_kit::passive_marked_attack);
  ASSERT_EQ(player->attack_source().skill_id, marked_attack);
  struct Case {
    std::int32_t skill;
    std::int32_t mode;  // 3 the attack, 4 a use
    bool swallowed;
  };
  // The three cases share one controller, so the two that expect the pointer not to be swallowed
  // run before the one that makes it so. The engine's notes are cleared each time to compare just
  // that case's use.
  for (const Case& c : {Case{plain_skill, 4, false}, Case{marked_other, 4, false}, Case{marked_attack, 3, true}}) {
    engine.used.clear();
    battle::io_t io(system, controller.get());
    EXPECT_EQ(io.use_skill(c.skill, 0), camp::io_t::handed_over) << c.skill;
    EXPECT_EQ(controller->turns.use_mode(), c.mode) << c.skill;
    EXPECT_EQ(controller->reader.swallows_pointer(), c.swallowed) << c.skill;
    EXPECT_EQ(engine.used, std::vector<std::int32_t>{c.skill});
  }
}

TEST_F(Gateway, AnInventoryIndexPastTheEndHandsNothingOver)
{
  constexpr std::int32_t food = 700;
  // Two entries make 0 and 1 the valid indices, so 2 is the first one past the end and -1 the last
  // one before the start; both must be refused without a call to the engine.
  inventory().items.resize(2);
  inventory().items[0].id = plain_skill;
  inventory().items[1].id = food;
  battle::io_t io(system, controller.get());
  EXPECT_EQ(io.food_to_sweets(plain_skill, 2, 0), camp::io_t::refused);
  EXPECT_EQ(io.use_item(2, 0, nullptr, nullptr), camp::io_t::refused);
  EXPECT_EQ(io.use_item(-1, 0, nullptr, nullptr), camp::io_t::refused);
  EXPECT_TRUE(engine.used.empty());
  EXPECT_EQ(io.food_to_sweets(plain_skill, 1, 0), camp::io_t::handed_over);
  EXPECT_EQ(engine.used, std::vector<std::int32_t>{plain_skill});
  // The use names the food it turns, by its id and index, and is no use of
  // the food, which would be used up.
  EXPECT_EQ(engine.named_items, (std::vector<std::pair<std::int32_t, std::int32_t>>{{food, 1}}));
  // INT_MIN is what the use carries when it names no inventory entry to consume; the food's index
  // 1 travels in word_d instead.
  EXPECT_EQ(engine.inventory_indices, std::vector<std::int32_t>{INT_MIN});
}

TEST_F(Gateway, UnitsHiddenForAPreviewAreBackOnTheirCellsEvenWhenItFails)
{
  const auto far_enemy = enemy({9, 5});
  const h_rect_t<int> area = far_enemy->area();
  // A copy, so that raising the flag does not alter the shared skill table for other tests.
  info::skillinf_t record = *data::find_skillinf(plain_skill);
  record.flags82 |= 0x20;  // the skill passes by what the player does not see
  battle::io_t io(system, controller.get());
  // The search moves units the player cannot see out of the way and must put them back before
  // returning, which the area check after it verifies.
  EXPECT_TRUE(io.skill_targets(record).drawing);
  EXPECT_EQ(far_enemy->area(), area);

  // hidden_units_t restores cells in its destructor, so a throw in mid-search must undo the move
  // too. The check on far_cell proves the unit really had been moved before the exception.
  try {
    battle::hidden_units_t hidden;
    hidden.hide(*far_enemy);
    EXPECT_EQ(far_enemy->cell, battle::hidden_units_t::far_cell);
    throw std::runtime_error("the search failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(far_enemy->area(), area);

  remove_player();
  EXPECT_FALSE(io.skill_targets(record).drawing);
}

TEST(GatewayPreview, OnlyOpenCellsAreShownAndTheAimedPreviewMarksTheNearestUnitCell)
{
  using battle::logic::cell_list_t;
  auto standing = std::make_shared<battle_kit::stand_in_unit_t>();
  standing->cell = {4, 2};
  battle::logic::aim_t aim;
  aim.cells = {{4, 2}, {3, 2}, {0, 0}, {50, 50}};
  aim.units = {standing};
  battle::preview_rules_t rules;
  rules.corner = {1, 2};
  // Limits the shown cells to x 1 to 10 and y 1 to 5, which drops the aim's (0, 0) and (50, 50)
  // and keeps (4, 2) and (3, 2).
  rules.open = [](battle::logic::cell_t c) { return c.x >= 1 && c.x <= 10 && c.y >= 1 && c.y <= 5; };
  struct Case {
    bool aimed;
    // How many copies of the aim are passed in. With one, its cells and the unit on (4, 2) are
    // shown; with two and no aiming, only the separately reached (7, 1) is marked and no unit is
    // listed.
    std::size_t entries;
    cell_list_t marked;
    cell_list_t reach;
    cell_list_t units;
  };
  // (7, 1) is reached beside the entries.
  const Case cases[] = {
      {false, 1, {{7, 1}, {3, 2}, {4, 2}}, {}, {{4, 2}}},
      {true, 1, {{4, 2}}, {{7, 1}, {3, 2}}, {{4, 2}}},
      {false, 2, {{7, 1}}, {}, {}},
  };
  for (const Case& c : cases) {
    rules.aimed = c.aimed;
    const std::vector<battle::logic::aim_t> aims(c.entries, aim);
    const battle::preview_cells_t cells = battle::preview_cells(aims, {{7, 1}}, rules);
    // The lists are compared in order, not as sets: the aim gives (4, 2) before (3, 2), but the
    // unaimed preview returns (3, 2) before (4, 2). When aimed, only the unit's cell stays marked
    // and the others move to `reach`.
    EXPECT_EQ(cells.marked, c.marked) << c.aimed << c.entries;
    EXPECT_EQ(cells.reach, c.reach) << c.aimed << c.entries;
    EXPECT_EQ(cells.units, c.units) << c.aimed << c.entries;
  }
}

TEST(GatewayPreview, OfAimsAUseTakesOneOnlyTheNearestIsPreviewed)
{
  using battle::logic::aim_t;
  const battle::logic::cell_t corner{0, 0};
  // Builds an aim from its rectangle and cells with no units. Right and bottom edges are
  // exclusive, so {1, 1, 4, 4} has its far corner on (3, 3), at squared distance 18 from the
  // origin, against 2 for (1, 1).
  const auto aim = [](h_rect_t<int> rect, battle::logic::cell_list_t cells) {
    return aim_t{rect, std::move(cells), {}};
  };
  struct Case {
    const char* what;
    std::vector<aim_t> aims;
    std::size_t kept;
  };
  const Case cases[] = {
      // First positions at squared distances 9 and 4.
      {"first positions", {aim({3, 0, 4, 1}, {{3, 0}}), aim({2, 0, 3, 1}, {{2, 0}})}, 1},
      // The same first position: the far corners (3, 3) and (1, 1) decide.
      {"second positions", {aim({1, 1, 4, 4}, {{3, 3}}), aim({1, 1, 2, 2}, {{1, 1}})}, 1},
      // Equal rectangles: the nearest cell decides, no cells counting as far.
      {"nearest cells", {aim({2, 2, 3, 3}, {}), aim({2, 2, 3, 3}, {{5, 5}, {1, 0}})}, 1},
      {"equals", {aim({2, 2, 3, 3}, {{4, 4}}), aim({2, 2, 3, 3}, {{4, 4}})}, 0},
  };
  for (const Case& c : cases) {
    // keep_nearest_aim trims the list in place, so it works on a copy and the case keeps the full
    // list for the comparison.
    std::vector<aim_t> aims = c.aims;
    battle::keep_nearest_aim(aims, corner);
    ASSERT_EQ(aims.size(), 1u) << c.what;
    EXPECT_EQ(aims.front().rect, c.aims[c.kept].rect) << c.what;
    EXPECT_EQ(aims.front().cells, c.aims[c.kept].cells) << c.what;
  }
}

TEST(GatewayPreview, AnItemsOwnAimMarksItsCellsAndStrikesItsUnits)
{
  auto standing = std::make_shared<battle_kit::stand_in_unit_t>();
  standing->cell = {4, 2};
  auto beyond = std::make_shared<battle_kit::stand_in_unit_t>();
  beyond->cell = {6, 2};
  battle::logic::aim_t aim;
  aim.cells = {{3, 2}, {4, 2}};
  aim.units = {standing};
  // Its cells and unit replace those of the skill's own aim in `marked` and `units`; the skill's
  // cells only appear as `reach`, and the unit standing on (4, 2) is not listed as struck.
  const battle::logic::aim_t item_aim{{}, {{5, 2}, {6, 2}}, {beyond}};
  battle::preview_rules_t rules;
  rules.aimed = true;
  rules.corner = {1, 2};
  // The rules hold only a pointer, so item_aim has to outlive the call that uses them.
  rules.item_aim = &item_aim;
  const battle::preview_cells_t cells = battle::preview_cells({aim}, {}, rules);
  EXPECT_EQ(cells.marked, (battle::logic::cell_list_t{{5, 2}, {6, 2}}));
  EXPECT_EQ(cells.reach, (battle::logic::cell_list_t{{3, 2}, {4, 2}}));
  EXPECT_EQ(cells.units, (battle::logic::cell_list_t{{6, 2}}));
}

TEST_F(Gateway, TheObjectsAtThePlayersFeetAreListedInFloorOrder)
{
  // Records of an item, an unlisted item, a trap, and objects of kinds 5 and 6.
  struct Lay {
    std::int32_t type;
    std::uint8_t flags71;
    horizontal_t<int> at;
    bool unnoticed;
  };
  // The player stands on (2, 2). Of the items, the second is dropped for its 0x08 flag and the
  // fourth for lying on (3, 2), which leaves records 0 and 2. Of the rest, the unnoticed trap and
  // the kind 6 object are left out, which leaves records 4 and 6.
  const Lay lays[] = {{7, 0, {2, 2}, false}, {7, 0x08, {2, 2}, false}, {7, 0, {2, 2}, false}, {7, 0, {3, 2}, false},
                      {3, 0, {2, 2}, false}, {3, 0, {2, 2}, true},     {5, 0, {2, 2}, false}, {6, 0, {2, 2}, false}};
  // Held by pointer so that each record keeps its address while the vector grows; the floor
  // objects are built from references to them.
  std::vector<std::unique_ptr<info::unitinf_t>> records;
  std::int32_t ids = 100;
  for (const Lay& lay : lays) {
    auto record = std::make_unique<info::unitinf_t>();
    record->id = 0x01000100 + std::int32_t(records.size());
    record->type = lay.type;
    record->flags71 = lay.flags71;
    std::shared_ptr<battle::lower_t> object;
    if (lay.type == 7)
      object = battle::make_item(system, ids, *record, lay.at, data::item_t(record.get(), 0));
    else if (lay.type == 3)
      object = battle::make_trap(system, ids, *record, lay.at, 0, lay.unnoticed, battle::trap_lasts);
    else
      object = battle::make_lower(system, ids, *record, lay.at);
    ASSERT_TRUE(object);
    system->registry.lowers().emplace_back(object->id, object);
    records.push_back(std::move(record));
  }
  battle::io_t io(system, controller.get());
  const camp::io_t::front_objects_t front = io.front_objects();
  ASSERT_EQ(front.items.size(), 2u);
  EXPECT_EQ(front.items[0].id, records[0]->id);
  EXPECT_EQ(front.items[1].id, records[2]->id);
  EXPECT_EQ(front.objects, (std::vector<std::int32_t>{records[4]->id, records[6]->id}));
}

// One gateway answers both ways, so the flag must be read at the time of the call and not
// remembered from when the gateway was made.
TEST_F(Gateway, TheSaveRowFollowsTheBattlesNoSaveFlag)
{
  battle::io_t io(system, controller.get());
  system->lifecycle.set_save_disabled(true);
  EXPECT_FALSE(io.input_allowed());
  system->lifecycle.set_save_disabled(false);
  EXPECT_TRUE(io.input_allowed());
}

TEST_F(Gateway, TheMenusShowNumbersOnlyWhileTheBattleHasNoWorkPending)
{
  battle::io_t io(system, controller.get());
  EXPECT_TRUE(io.menu_enabled());
  auto hold = std::make_shared<int>(0);
  // The hold lasts only as long as the shared pointer does: letting go of the last reference ends
  // it, with no call to release it.
  system->lifecycle.hold_while(hold);
  EXPECT_FALSE(io.menu_enabled()) << "a presentation holds the battle";
  hold.reset();
  EXPECT_TRUE(io.menu_enabled()) << "an expired hold is no work";
}

TEST_F(Gateway, TheFloorsScriptFlagGreysTheDeviltryAndRepositioningRowsUntilTheBattleIsReleased)
{
  battle::io_t io(system, controller.get());
  camp::camp_t camp(true);
  for (const bool flag : {false, true}) {
    // Only the fourth argument changes between the passes. The rows are gathered afresh each time,
    // so both must be enabled and white without the flag, and disabled and grey with it.
    data::set_game_mode(0, 0, 0, flag ? 1 : 0);
    EXPECT_EQ(io.game_mode_flag(), flag);
    std::map<std::int32_t, std::pair<bool, std::uint32_t>> rows;
    camp.list_commands(io, true, [&rows](std::int32_t id, bool enabled, std::uint32_t colour) {
      rows[id] = {enabled, colour};
    });
    for (const std::int32_t row : {camp::row_deviltry, camp::row_repositioning})
      EXPECT_EQ(rows[row], std::make_pair(!flag, flag ? camp::kGrey : camp::kWhite)) << row << " flag " << flag;
  }
  // Releasing the mode clears the flag for the gateway, and also keeps this global setting from
  // reaching later tests.
  data::reset_game_mode();
  EXPECT_FALSE(io.game_mode_flag());
}

TEST_F(Gateway, ADeviltrySkillsDescriptionGetsItsCostAndEveryOtherSkillNothing)
{
  battle::io_t io(system, controller.get());
  {
    const fixture::private_data_folder_t folder;
    folder.write("btText", bt_text_fixture::document({{"0", bt_text_fixture::numbered({{136, "Costs <num> DP"}})}}));
    // The cost is read from check_flag: 30 fills <num> in text 136, while the second entry has no
    // such field, so its cost is 0 and its text empty.
    folder.write("btDeviltry", fixture::table_bytes("deviltry", R"([
      {"skill_id": 570426384, "check_flag": 30, "marker": 1}, {"skill_id": 570426385, "marker": 1}])"));
    // Both tables are cached once loaded, so they are released to make the next lookup read the
    // files just written.
    battle::bt_text_release();
    data::deviltry_table().release();
    EXPECT_EQ(io.deviltry_text(data::find_skillinf(battle_kit::deviltry_30)).view(), u"Costs 30 DP  ");
    EXPECT_TRUE(io.deviltry_text(data::find_skillinf(battle_kit::deviltry_60)).empty()) << "a cost of 0";
    EXPECT_TRUE(io.deviltry_text(data::find_skillinf(plain_skill)).empty()) << "no deviltry record";
    EXPECT_TRUE(io.deviltry_text(nullptr).empty());
  }
  // Released again after the private folder has gone out of scope, so that no later test sees this
  // one's text or records.
  battle::bt_text_release();
  data::deviltry_table().release();
}

// A summoning skill describes its valet while one it called is on the
// field; the valet placed with the party, or a skill that calls none, keeps
// the usual description.
TEST_F(Gateway, ASummoningSkillDescribesTheValetItCalledWhileThatValetIsOnTheField)
{
  // The same ids appear in decimal in the skill table below: 0x22000900 is 570427648 and
  // 0x22000901 is 570427649.
  constexpr std::int32_t summons = 0x22000900;
  constexpr std::int32_t calls_none = 0x22000901;
  battle::io_t io(system, controller.get());
  {
    const fixture::private_data_folder_t folder;
    using bt_text_fixture::array;
    folder.write("btText",
                 bt_text_fixture::document(
                     {{"1", bt_text_fixture::numbered({{summons, array{"Call", "Calls a friend.", "", "Sent."}},
                                                       {calls_none, array{"Hit", "Hits.", "", "Never."}}})}}));
    // A skill can have several records under one id. The first skill summons because its second
    // record has effect kind 75, so looking at the first record alone would miss it; the other
    // skill has only kind 2.
    folder.write("btSkill", fixture::table_bytes("skill", R"([
      {"skill_id": 570427648, "effect_kind": 2}, {"skill_id": 570427648, "effect_kind": 75},
      {"skill_id": 570427649, "effect_kind": 2}])"));
    battle::bt_text_release();
    data::skill_table().release();

    EXPECT_EQ(io.skill_text(summons, nullptr).view(), u"Calls a friend.") << "no valet on the field";
    std::int32_t serial = 900;
    auto valet = std::make_shared<battle::unit::valet_unit_t>(
        battle::unit::make_unit_init(system, serial, battle::floor_seed_t{},
                                     *data::find_unitinf(battle_kit::race_valet), {6, 4}, 4, battle::type_word_valet),
        0, battle::chain_key_t{});
    system->registry.units()[valet->id] = valet;
    EXPECT_EQ(io.skill_text(summons, nullptr).view(), u"Calls a friend.") << "a valet placed with the party";
    // entry_value names the skill that called the valet. Once it matches, the fourth text,
    // "Sent.", replaces the second; before that the valet counted as one placed with the party.
    valet->entry_value = summons;
    EXPECT_EQ(io.skill_text(summons, nullptr).view(), u"Sent.");
    // The valet now matches the other skill, which also has a fourth text, so only the lack of a
    // summoning record can explain why "Hits." stays.
    valet->entry_value = calls_none;
    EXPECT_EQ(io.skill_text(calls_none, nullptr).view(), u"Hits.") << "the skill summons nothing";
    system->registry.units().erase(valet->id);
  }
  battle::bt_text_release();
  data::skill_table().release();
}

// An attack-style skill is described by the player's attack when that
// attack has a text of its own; otherwise, and for any other record, the
// skill's own description stands.
TEST_F(Gateway, AnAttackStyleSkillIsDescribedByThePlayersAttack)
{
  constexpr std::int32_t strike = 0x22000902;
  battle::io_t io(system, controller.get());
  const battle::unit::attack_description_t attack = player->attack_description();
  ASSERT_FALSE(attack.flag) << "the test world's player attacks with a described attack";
  info::skillinf_t styled{};
  styled.skill_id = strike;
  // Bit 0x80 marks the attack style; the second record carries 0x40 instead and is otherwise
  // identical, so the difference in text comes from that bit alone.
  styled.flags84 = 0x80;
  info::skillinf_t unstyled = styled;
  unstyled.flags84 = 0x40;
  {
    const fixture::private_data_folder_t folder;
    using bt_text_fixture::array;
    using bt_text_fixture::numbered;
    const auto own = numbered({{strike, array{"Strike", "Strikes."}}});
    // Group "1" holds the skills' own texts and group "8" the attacks' texts, keyed by attack id.
    folder.write("btText",
                 bt_text_fixture::document({{"1", own}, {"8", numbered({{attack.attack_id, "Cuts twice."}})}}));
    battle::bt_text_release();
    EXPECT_EQ(io.skill_text(strike, &styled).view(), u"Cuts twice.");
    EXPECT_EQ(io.skill_text(strike, &unstyled).view(), u"Strikes.") << "not of the attack style";
    EXPECT_EQ(io.skill_text(strike, nullptr).view(), u"Strikes.") << "no record";

    // The attack's text is moved to the neighbouring id, so the lookup in group "8" finds nothing
    // for this attack and the skill's own text must return.
    folder.write("btText",
                 bt_text_fixture::document({{"1", own}, {"8", numbered({{attack.attack_id + 1, "Other."}})}}));
    battle::bt_text_release();
    EXPECT_EQ(io.skill_text(strike, &styled).view(), u"Strikes.") << "the attack has no text";

    // The attack's text is put back before the player is removed, so that the missing player is
    // the only reason left for falling back.
    folder.write("btText",
                 bt_text_fixture::document({{"1", own}, {"8", numbered({{attack.attack_id, "Cuts twice."}})}}));
    battle::bt_text_release();
    remove_player();
    EXPECT_EQ(io.skill_text(strike, &styled).view(), u"Strikes.") << "no player";
  }
  battle::bt_text_release();
}

TEST_F(Gateway, ARegroupingShowsWhereTheValetsWouldStandWithoutMovingThemOrRecordingTheFormation)
{
  constexpr std::int32_t behind = 0x7002;  // the row south of the user
  // The offsets (-1, 1), (0, 1) and (1, 1) from the player on (2, 2) give (1, 3), (2, 3) and (3,
  // 3). Two valets need only two of these three places.
  install({{std::to_string(behind), fixture::tv_object{{"1", range_kit::plain(0, {-1, 1, 0, 1, 1, 1})}}}});
  player->dir = 0;
  const auto first = valet({6, 4});
  const auto second = valet({8, 4});
  // Emptied beforehand so that finding it empty after the preview shows that nothing was written.
  data::dungeon_section_for_change().pair_map.clear();
  info::skillinf_t regroup{};
  regroup.effect_kind = 55;
  regroup.first_param = behind;
  battle::logic::cell_list_t cells;
  ASSERT_TRUE(battle::repos_valet_cells(cells, *player, regroup));
  // Sorted because the test is about which cells are chosen, not about which valet gets which.
  std::sort(cells.begin(), cells.end(), [](auto a, auto b) { return std::pair{a.x, a.y} < std::pair{b.x, b.y}; });
  EXPECT_EQ(cells, (battle::logic::cell_list_t{{1, 3}, {2, 3}})) << "behind the player, directly and to the left";
  battle::io_t io(system, controller.get());
  EXPECT_NE(io.skill_targets(regroup).drawing, nullptr);
  EXPECT_EQ(first->cell, (horizontal_t<int>{6, 4}));
  EXPECT_EQ(second->cell, (horizontal_t<int>{8, 4}));
  EXPECT_TRUE(data::dungeon_section_get().pair_map.empty()) << "a preview records no formation";

  // No shape is installed under this id, so the function must return false and add no cells.
  regroup.first_param = 0x7FFF;
  cells.clear();
  EXPECT_FALSE(battle::repos_valet_cells(cells, *player, regroup)) << "a shape with no cell";
  EXPECT_TRUE(cells.empty());
}

TEST_F(Gateway, AShotAimedDownTheScreenReachesUnderTheBalloon)
{
  player->set_position({2, 5});  // the bottom row: no target lies further down
  info::skillinf_t shot = *data::find_skillinf(plain_skill);
  shot.effect_kind = 1;
  battle::io_t io(system, controller.get());
  for (std::int32_t facing = 0; facing < 8; ++facing) {
    player->dir = facing;
    // Facing 4 is south, and 3 and 5 are its two neighbours, so just these three of the eight
    // reach downwards. skill_targets, which is not the aimed form, never sets the flag here.
    EXPECT_EQ(io.skill_targets_at(shot, nullptr).reaches_down, facing >= 3 && facing <= 5) << facing;
    EXPECT_FALSE(io.skill_targets(shot).reaches_down) << facing;
  }
}

TEST_F(Gateway, AnAimedShotShowsAnArrowAlongTheFacingWhileThePreviewLives)
{
  info::skillinf_t shot = *data::find_skillinf(plain_skill);
  shot.effect_kind = 1;
  shot.first_param = 5;
  player->dir = 4;  // south
  const battle::logic::cell_t corner{player->area().left, player->area().top};
  const D3DXVECTOR3 from = Interface::cell_world_point({corner.x, corner.y});
  battle::io_t io(system, controller.get());
  Interface::interface_t* facade = battle::stage_interface_of(*system);
  ASSERT_NE(facade, nullptr);
  ASSERT_TRUE(facade->impl->layer && facade->impl->layer->renders);
  render::container_t& renders = *facade->impl->layer->renders;
  // A walk in a pass no node draws in lets go of the nodes whose holders
  // dropped them; what is left beyond the stage's own nodes are arrows.
  const auto live_nodes = [&] {
    renders.dispatch({nullptr, -1, 0, false, false});
    return renders.size();
  };
  // The stage has nodes of its own, so their number is taken before any preview exists and
  // subtracted from later counts.
  const std::size_t stage_nodes = live_nodes();
  const auto live_arrows = [&] { return live_nodes() - stage_nodes; };
  struct Case {
    float thickness;
    double cells;
    float start_height;
  };
  // Thickness affects length, height and width together: 2.0 gives 5.82 cells, a start height of
  // 7.5 and a width of about 1.78, while 0.5 gives 3.75 cells, 3.75 and about 0.56.
  for (const Case c : {Case{2.0f, 5.82, 7.5f}, Case{0.5f, 3.75, 3.75f}}) {
    shot.real_params[0] = c.thickness;
    const battle::shot_arrow_t arrow = battle::shot_arrow(shot, player->dir, corner);
    // South runs towards smaller z, so start minus end is positive; dividing by the cell size
    // turns world units into cells. An unchanged x shows that the arrow runs straight along the
    // facing.
    EXPECT_NEAR((from.z - arrow.end.z) / stratum::cell_world_size, c.cells, 1e-4) << c.thickness;
    EXPECT_FLOAT_EQ(arrow.end.x, from.x) << c.thickness;
    EXPECT_FLOAT_EQ(arrow.start.y, c.start_height) << c.thickness;
    EXPECT_NEAR(arrow.width, std::pow(c.thickness, 5.0 / 6.0), 1e-5) << c.thickness;

    camp::io_t::target_preview_t preview = io.skill_targets_at(shot, nullptr);
    EXPECT_EQ(live_arrows(), 1u) << "the preview keeps its arrow";
    EXPECT_TRUE(preview.reaches_down);
    // Assigning an empty preview releases what kept the arrow alive; the node itself leaves the
    // container in the walk that live_arrows makes before counting.
    preview = {};
    EXPECT_EQ(live_arrows(), 0u) << "dropping the preview drops the arrow";
  }
}

TEST_F(Gateway, ASummonFromTheMenuIsNoHastedSecondActionWithoutHaste)
{
  player->pc = std::make_shared<battle::logic::pc_t>();
  // Raised beforehand so that finding it false afterwards shows that the summon cleared it, and
  // that it was not simply never set.
  player->pc->pc_flag = true;
  battle::io_t io(system, controller.get());
  EXPECT_EQ(io.summon(plain_skill, 2, 0), camp::io_t::handed_over);
  EXPECT_FALSE(player->pc->pc_flag);
  EXPECT_EQ(controller->turns.use_mode(), 4);
  EXPECT_EQ(engine.used, std::vector<std::int32_t>{plain_skill});
  EXPECT_EQ(io.player_cells(), (std::vector<std::array<std::int32_t, 2>>{{2, 2}}));
}

// Uses no fixture, so there is no controller at all, unlike the earlier test that takes one away
// in the middle of a battle.
TEST(GatewayOutsideABattle, NoGatewayIsMadeAndNothingIsCounted)
{
  const std::uint32_t before = battle::logic::action_serial;
  EXPECT_EQ(battle::make_battle_io(), nullptr);
  EXPECT_EQ(battle::logic::action_serial, before);
}

}  // namespace
