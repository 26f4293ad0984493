/*
 * Swaps the global input, parts maker and unit maker before a test and puts the saved ones back
 * afterwards. In between, open_battle starts a battle whose parts come from recording_maker_t, and
 * add_unit and add_player place units directly in its registry. The recording parts share one log,
 * where a test reads what the battle queued.
 */
#include "battle/kit/battle_fixture.h"

#include "battle/hud/battle_stage.h"

namespace battle_kit {

BattleFixture::BattleFixture() = default;

BattleFixture::~BattleFixture() = default;

void BattleFixture::SetUp()
{
  install_battle_world();
  tobiro::data::reset_all();
  tobiro::stratum::unload_floor_tables();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  main_window::screen_width = 1280;
  main_window::screen_height = 720;
  settings::Vsync = 1;
  saved_input_ = g_input;
  // The global now points into the fixture itself, so TearDown must restore it before the fixture
  // is destroyed.
  g_input = &input_;
  log = std::make_shared<command_log_t>();
  previous_maker_ = &tobiro::battle::battle_parts_maker().install(maker_);
  previous_unit_maker_ = &tobiro::battle::unit_maker().install(tobiro::battle::unit::unit_classes_maker());
  rules_ = std::make_unique<rules_services_t>();
}

void BattleFixture::TearDown()
{
  // The battle goes first, while the makers, input and data it was opened with are still in place.
  battle_release();
  tobiro::battle::battle_parts_maker().install(*previous_maker_);
  tobiro::battle::unit_maker().install(*previous_unit_maker_);
  g_input = saved_input_;
  tobiro::data::reset_all();
  rules_.reset();
}

system_t& BattleFixture::open_battle(int floor, bool flag)
{
  if (const tobiro::info::floorinf_t* record = tobiro::data::find_floorinf(floor)) tobiro::battle::enter_floor(*record);
  EXPECT_TRUE(battle_initialize(flag, true));
  system_t* system = running_system();
  EXPECT_NE(system, nullptr);
  // Drops what opening the battle recorded, so a test sees only the lines that follow.
  log->lines.clear();
  return *system;
}

std::shared_ptr<stand_in_unit_t> BattleFixture::add_unit(system_t& system, std::int32_t type, std::int32_t race,
                                                         tobiro::horizontal_t<int> cell, chain_key_t key, bool leader)
{
  auto unit = std::make_shared<stand_in_unit_t>();
  // Takes the counter's value, then advances it: a counter at 7 gives id 7 and leaves 8.
  unit->id = system.registry.id_counter()++;
  unit->second_id = unit->id;
  unit->record = unit->current_record = tobiro::data::find_unitinf(race);
  unit->type = type;
  unit->cell = cell;
  unit->key = key;
  unit->flags[0] = leader ? 1 : 0;
  system.registry.units()[unit->id] = unit;
  // A leader is entered in the unit map only; other units are also registered with the system.
  if (!leader) system.register_unit(unit);
  return unit;
}

std::shared_ptr<tobiro::battle::unit_t> BattleFixture::add_player(system_t& system, tobiro::horizontal_t<int> cell)
{
  auto unit =
      tobiro::battle::unit_maker()->make_player(system, *tobiro::data::find_unitinf(race_player), cell, 4, nullptr);
  system.registry.units()[unit->id] = unit;
  system.registry.keep_player(unit);
  return unit;
}

battle_parts_t BattleFixture::recording_maker_t::make(system_t& system)
{
  // Made anew for each battle, so the fixture's pointer refers to the latest one.
  fixture.controller = std::make_shared<recording_controller_maker_t>(fixture.log);
  std::shared_ptr<tobiro::battle::stage_t> stage;
  if (fixture.on_the_games_stage)
    stage = std::make_shared<tobiro::battle::battle_stage_t>(system, &system, nullptr);
  else
    stage = std::make_shared<recording_stage_t>(fixture.log);
  return battle_parts_t{stage, std::make_shared<recording_cockpit_t>(fixture.log),
                        std::make_shared<recording_turn_code_t>(fixture.log), fixture.controller};
}

}  // namespace battle_kit
