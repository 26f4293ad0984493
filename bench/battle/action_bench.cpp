// One skill use with 8 targets and 4 effect records, driven through the
// actions' phases (target: under 0.2 ms), with and without a condition
// granted to every target; a curse on everything the player wears over an
// inventory of 100 items (target: under 0.5 ms); ten bombs placed on a
// 100×100 floor (target: under 5 ms); three pieces of equipment thrown
// across a 100×100 floor (target: under 2 ms); a line of 20 units pushed 5
// cells (target: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "battle/logic/actions/action_world.h"
#include "backends/input/di_application.h"
#include "battle/kit/demo_inventory.h"
#include "battle/kit/nearest_cell_turn_code.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/actions/bomb_actions.h"
#include "battle/logic/actions/item_actions.h"
#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/make_action.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_save.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "shell/main_window.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;
using unit_list_t = std::vector<std::shared_ptr<unit::unit_t>>;

// Gives every hit target the condition.
class granting_t : public logic::base_add_condition_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  // The checks run from left to right and stop at the first failure: the roll is made only for a
  // susceptible target, and the condition is given only after the roll lands.
  bool apply(act::subject_t& subject, logic::combatant_t& target) override
  {
    if (subject.state < 2) return false;
    // The result is dereferenced unchecked, so the installed test data must contain the stun
    // condition.
    const info::conditioninf_t& c = *data::find_conditioninf(battle_kit::stun);
    return susceptible(*this, target, &c) && lands_roll(*this, target, c, false) &&
           give_simple(*this, subject, target, c, INT_MIN, 0, 0);
  }
};

// Nine units in a row at x 0 to 8: the first is the user, the other eight are its targets.
// Building a scene also installs the test worlds, which some benchmarks need it for alone.
struct scene_t {
  scene_t()
  {
    // The worlds come first, because the loop below dereferences the unit record it looks up.
    battle_kit::install_battle_world();
    battle_kit::install_unit_world();
    data::reset_all();
    for (int i = 0; i < 9; ++i) {
      std::int32_t serial = i + 1;
      units.push_back(std::make_shared<battle_kit::test_unit_t>(unit::make_unit_init(
          nullptr, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_enemy), {i, 0}, 4, 0x100)));
    }
  }
  // Leaves out units[0], the user. The list shares ownership of the units and does not copy them.
  unit_list_t targets() const { return unit_list_t(units.begin() + 1, units.end()); }
  // Lets each pass grant the condition to units that do not carry it yet from the pass before.
  void clear_conditions()
  {
    for (const auto& u : units) u->conditions_for_update().clear();
  }
  unit_list_t units;
};

void BM_UseOfFourRecordsOnEightTargets(benchmark::State& state)
{
  scene_t scene;
  // The use and the target list are made once and serve every pass. Nothing puts the units back
  // between passes.
  logic::skill_use_t use(data::find_skillinf(battle_kit::skill_with_extras), 0, {}, false);
  const unit_list_t targets = scene.targets();
  for (auto _ : state) benchmark::DoNotOptimize(battle_kit::run_skill_use(use, scene.units[0], targets));
}
BENCHMARK(BM_UseOfFourRecordsOnEightTargets)->Unit(benchmark::kMicrosecond);

// At namespace scope because g_input still points to it after the benchmark has returned.
DIApplication push_input;

// A knockback of 5 cells into a line of 20 units on a 100×100 floor
// (target: under 0.2 ms).
void BM_PushOfATwentyUnitLine(benchmark::State& state)
{
  battle_kit::install_battle_world();
  battle_kit::install_unit_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &push_input;
  // install hands back the maker that was active. It is put back at the end so that later
  // benchmarks do not inherit this one.
  unit_maker_t& previous_maker = unit_maker().install(unit::unit_classes_maker());
  battle_initialize(false, true);
  // Valid only after battle_initialize, since the running system is dereferenced at once.
  system_t& system = *running_system();
  system.strata.load_fixed_stratum(100, 100, "cave", 2, false);
  std::int32_t serial = 1;
  // Makes a unit and enters it in the registry under its id, so that it belongs to the battle and
  // is not just held by the caller.
  const auto make = [&](horizontal_t<int> at, std::uint32_t type_word) {
    auto unit = std::make_shared<battle_kit::test_unit_t>(unit::make_unit_init(
        &system, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_fighter), at, 2, type_word));
    system.registry.units()[unit->id] = unit;
    return unit;
  };
  // Drops the units already registered, leaving the user and the twenty units made below.
  system.registry.units().clear();
  auto user = make({20, 50}, type_word_player);
  unit_list_t line;
  // The line fills x 21 to 40 in the user's row without gaps, its front unit right next to the
  // user at x 20.
  for (int i = 0; i < 20; ++i) line.push_back(make({21 + i, 50}, type_word_enemy));
  info::skillinf_t record = info::make_program_skill_record(21);
  record.first_param = 0;
  // The length of the push in cells.
  record.int_params[0] = 5;
  for (auto _ : state) {
    state.PauseTiming();
    // Puts the line back where it started. Otherwise each pass would begin from the cells the last
    // push left, with the front unit away from the user.
    for (int i = 0; i < 20; ++i) line[std::size_t(i)]->set_position({21 + i, 50});
    logic::push_state_t push;
    logic::revive_set_t revive;
    state.ResumeTiming();
    benchmark::DoNotOptimize(logic::resolve_push(*user, *line.front(), record, push, revive));
  }
  // Shows that the push took place: the last unit starts at x 40, so a full push of 5 cells leaves
  // it at 45.
  state.counters["last_x"] = double(line.back()->cell.x);
  battle_release();
  unit_maker().install(previous_maker);
}
BENCHMARK(BM_PushOfATwentyUnitLine)->Unit(benchmark::kMicrosecond);

void BM_UseGrantingAConditionToEightTargets(benchmark::State& state)
{
  scene_t scene;
  logic::skill_use_t use(data::find_skillinf(battle_kit::skill_with_extras), 0, {}, false);
  const info::skillinf_t record = info::make_program_skill_record(4);
  for (auto _ : state) {
    // There is no pause in this loop, so clearing the conditions and building the action list
    // count towards the time.
    scene.clear_conditions();
    // The actions keep pointers to the order, the user and the appraised set. These are declared
    // before the action list and so are destroyed after it.
    act::action_t order;
    logic::combatant_t user(scene.units[0]);
    logic::targets_t targets;
    for (const auto& t : scene.targets()) targets.push_back(std::make_unique<logic::combatant_t>(t));
    std::set<std::int32_t> appraised;
    logic::action_list_t actions = logic::create_use_actions(order, user, targets, appraised, use);
    // Keeps three actions of the skill and adds the granting one, so the protocol again runs four.
    // The list needs at least three to begin with, as resize would otherwise fill it up with empty
    // entries.
    actions.resize(3);
    actions.push_back(std::make_unique<granting_t>(&order, &user, &appraised, &use, &record, nullptr));
    logic::target_gate_t gate;
    logic::run_action_protocol(order, actions, user, targets, gate);
    benchmark::DoNotOptimize(order.result);
  }
}
BENCHMARK(BM_UseGrantingAConditionToEightTargets)->Unit(benchmark::kMicrosecond);

// Every item of the inventory is an equipment piece, half of them worn by
// the player; the curse goes on and comes off again in turn.
void BM_WholeCurseOverAHundredItems(benchmark::State& state)
{
  // Needed for the worlds it installs; its nine units take no part.
  scene_t scene;
  // A reference to the inventory itself, so the changes below are what the skill uses work on.
  data::item_list_t& list = battle_kit::stock_demo_inventory();
  list.capacity = 100;
  list.items.clear();
  // Odd numbers give a sword worn by the player, even ones a mail that nobody wears: 50 of each.
  for (int i = 0; i < 100; ++i)
    list.items.push_back(battle_kit::make_inventory_item(
        {i % 2 ? battle_kit::item_sword : battle_kit::item_mail, i % 2 ? battle_kit::wearer_player : 0, 0}));
  std::int32_t serial = 20;
  auto player = std::make_shared<battle_kit::test_unit_t>(unit::make_unit_init(
      nullptr, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_player), {0, 0}, 4, type_word_player));
  info::skillinf_t curse = info::make_program_skill_record(9);
  info::skillinf_t lift = curse;
  // The two records differ only here: 1 puts the curse on, 0 lifts it.
  curse.first_param = 1;
  lift.first_param = 0;
  bool on = true;
  for (auto _ : state) {
    // Made anew in each pass because the record changes. Alternating leaves every pass something
    // to change, and the reported time is an average over cursing and lifting.
    logic::skill_use_t use(on ? &curse : &lift, 0, {}, false);
    // The player is both the user and the only target.
    benchmark::DoNotOptimize(battle_kit::run_skill_use(use, player, {player}));
    on = !on;
  }
}
BENCHMARK(BM_WholeCurseOverAHundredItems)->Unit(benchmark::kMicrosecond);

// A hundred unidentified pieces, all named in turn; their marks go back
// on before each use.
void BM_WholeAppraisalOverAHundredItems(benchmark::State& state)
{
  scene_t scene;
  data::item_list_t& list = battle_kit::stock_demo_inventory();
  list.capacity = 100;
  list.items.clear();
  for (int i = 0; i < 100; ++i)
    list.items.push_back(battle_kit::make_inventory_item(
        {i % 2 ? battle_kit::item_blade : battle_kit::item_robe, 0, data::item_flag_unidentified}));
  std::int32_t serial = 20;
  auto player = std::make_shared<battle_kit::test_unit_t>(unit::make_unit_init(
      nullptr, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_player), {0, 0}, 4, type_word_player));
  const info::skillinf_t appraisal = info::make_program_skill_record(36);
  for (auto _ : state) {
    // Without this only the first pass would find anything to identify. The other flag bits stay
    // as they are, and the loop is part of the measured time.
    for (data::item_t& item : list.items)
      item.flags = (item.flags & ~data::item_flag_identified) | data::item_flag_unidentified;
    logic::skill_use_t use(&appraisal, 0, {}, false);
    benchmark::DoNotOptimize(battle_kit::run_skill_use(use, player, {player}));
  }
}
BENCHMARK(BM_WholeAppraisalOverAHundredItems)->Unit(benchmark::kMicrosecond);

// Outlives the benchmarks that use open_hundred_floor, since g_input keeps its address.
DIApplication bomb_input;

// A running battle on an empty 100 x 100 cave floor of the test world, with
// the real unit classes; the caller puts the unit maker back.
system_t& open_hundred_floor()
{
  battle_kit::install_battle_world();
  battle_kit::install_unit_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &bomb_input;
  battle_initialize(false, true);
  // The reference returned from here is good until the caller's battle_release.
  system_t& system = *running_system();
  system.strata.load_fixed_stratum(100, 100, "cave", 2, false);
  // Set once the floor is loaded, in place of the turn code the battle came with.
  system.parts.turn_code = std::make_shared<battle_kit::nearest_cell_turn_code_t>(system);
  return system;
}

void BM_TenBombsOnAHundredByHundredFloor(benchmark::State& state)
{
  // open_hundred_floor does not install the unit classes itself, so this has to come before it.
  unit_maker_t& previous_maker = unit_maker().install(unit::unit_classes_maker());
  system_t& system = open_hundred_floor();
  std::int32_t serial = 1;
  auto player = std::make_shared<battle_kit::test_unit_t>(unit::make_unit_init(
      &system, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_fighter), {50, 50}, 4, type_word_player));
  player->flags[0] |= 1;
  system.registry.keep_player(player);
  // New ids start far above the serial 1 that the player was made with.
  system.registry.id_counter() = 1000;
  info::skillinf_t record = info::make_program_skill_record(45);
  record.first_param = 445;  // the test world's bomb
  record.int_params[0] = record.int_params[1] = 10;
  record.int_params[3] = 2;
  logic::skill_use_t use(&record, 0, {}, false);
  logic::combatant_t user(player);
  std::size_t placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Removes what the last pass put among the units, so that each pass starts with the player
    // alone on the floor.
    system.registry.units().clear();
    system.registry.units()[player->id] = player;
    act::action_t order;
    logic::take_bomb_t action(&order, &user, nullptr, &use, &record, nullptr);
    logic::targets_t targets;
    state.ResumeTiming();
    // Only this step of the action is driven; the order and the action were set up while the clock
    // stood still.
    benchmark::DoNotOptimize(action.before_compute(targets));
    // The order has no placed_objects when nothing was placed, which counts as 0. The counter
    // reports the last pass and should read 10.
    placed = order.placed_objects ? order.placed_objects->objects.size() : 0;
  }
  state.counters["bombs"] = double(placed);
  battle_release();
  unit_maker().install(previous_maker);
}
BENCHMARK(BM_TenBombsOnAHundredByHundredFloor)->Unit(benchmark::kMicrosecond);

// A thrower the throw accepts: a computer-controlled unit.
class thrower_t : public battle_kit::test_unit_on_t<unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  std::int32_t visibility_step(bool) override { return 0; }
};

void BM_EquipmentThrownAcrossAHundredByHundredFloor(benchmark::State& state)
{
  unit_maker_t& previous_maker = unit_maker().install(unit::unit_classes_maker());
  system_t& system = open_hundred_floor();
  std::int32_t serial = 1;
  auto player = std::make_shared<battle_kit::test_unit_t>(unit::make_unit_init(
      &system, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_player), {50, 50}, 4, type_word_player));
  player->flags[0] |= 1;
  system.registry.keep_player(player);
  // Stands two cells to the right of the player, whose equipment it throws.
  auto thrower = std::make_shared<thrower_t>(unit::make_unit_init(
      &system, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_enemy), {52, 50}, 4, 0x100));
  system.registry.id_counter() = 1000;
  info::skillinf_t record = info::make_program_skill_record(68);
  record.first_param = 0b111;
  record.int_params[0] = 1;
  record.int_params[1] = 0;
  logic::skill_use_t use(&record, 0, {}, false);
  logic::combatant_t user(thrower);
  std::size_t thrown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    system.registry.units().clear();
    system.registry.units()[player->id] = player;
    system.registry.units()[thrower->id] = thrower;
    // Clears the floor objects too, so that pieces from an earlier pass cannot take up cells.
    system.registry.lowers().clear();
    data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
    // The inventory is refilled in each pass with the same three worn pieces, so there is always
    // the same equipment to throw.
    list.items.clear();
    list.capacity = 30;
    for (const int kind : {battle_kit::item_sword, battle_kit::item_mail, battle_kit::item_ring})
      list.items.push_back(battle_kit::make_inventory_item({kind, battle_kit::wearer_player, 0}));
    act::action_t order;
    logic::drop_equip_t action(&order, &user, nullptr, &use, &record, nullptr);
    logic::targets_t targets;
    // The player is the target here and the thrower the user.
    targets.push_back(std::make_unique<logic::combatant_t>(player));
    state.ResumeTiming();
    benchmark::DoNotOptimize(action.before_compute(targets));
    thrown = order.drop_set ? order.drop_set->entries.size() : 0;
  }
  // Taken from the last pass; 3 means that every piece was thrown.
  state.counters["thrown"] = double(thrown);
  battle_release();
  unit_maker().install(previous_maker);
}
BENCHMARK(BM_EquipmentThrownAcrossAHundredByHundredFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
