// The demo's deviltry and summoning as the battle's menus offer them: a
// skill is greyed while the player may not call it (its restrictions, nobody
// standing, a floor that refuses a toggled summon, DP short, too few
// valets free to come) and offered otherwise.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "battle/controller/gateway/gateway.h"
#include "battle/kit/battle_fixture.h"
#include "battle/system/summon_list.h"
#include "battle/unit/unit_base.h"
#include "camp/skills/summon_menu.h"
#include "game_data/demo_tables.h"
#include "game_data/game_mode.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {
namespace {

constexpr std::int32_t devils_claw = 0x22000010;    // a strike for 1 DP
constexpr std::int32_t moss_call = 0x22000013;      // a toggled summon, free
constexpr std::int32_t valet_rally = 0x22000014;    // two valets at random for 4 DP
constexpr std::int32_t sealing_role = 44;           // passives that forbid harmful skills
constexpr std::int32_t summon_marked_valet = 1001;  // a summoned valet the toggle sends back

class DemoDeviltryTest : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    fixture::write_demo_tables();
  }
  void TearDown() override
  {
    data::reset_game_mode();
    BattleFixture::TearDown();
  }

  // The first demo floor with Aki and the floor's enemies on it, five
  // valets in the roster (one summoned only, two groups of two) and none
  // on the floor; 4 DP.
  system_t& battle_with_party()
  {
    data::reset_all();
    clear_shared_summon_list();  // as the game's reset does
    stratum::unload_floor_tables();
    for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(8 + i, std::int32_t(31 + i));
    data::player_section_get().insert(10);
    for (const std::int32_t race : {1001, 1003, 1004, 2015, 2017})
      data::valet_section_for_change().emplace(race, data::new_valet_record(race));
    data::status_section_for_change().dp = 4.0f;
    system_t& system = open_battle(8);
    EXPECT_TRUE(system.strata.load_stratum(false));
    EXPECT_TRUE(system.party.set_player(10, no_position, -1).success);
    EXPECT_TRUE(system.population.add_initial_enemies(0, INT_MIN));
    return system;
  }
};

TEST_F(DemoDeviltryTest, ADeviltryIsGreyedWhileThePlayerMayNotCallItAndOfferedOtherwise)
{
  struct case_t {
    const char* what;
    std::function<void(system_t&)> arrange;
    bool claw, call, rally;
    bool summon_menu = true;  // the summon menu's skill
  };
  const std::vector<case_t> cases = {
      {"offered", [](system_t&) {}, true, true, true},
      {"a role that forbids harmful skills",
       [](system_t&) {
         data::set_integer_value(15, sealing_role);
         data::set_integer_value(16, 10);
         data::invalidate_player_cache();
       },
       false, true, true},
      {"nobody standing",
       [](system_t& system) {
         for (const auto& [id, standing] : system.registry.units())
           if (auto* enemy = dynamic_cast<unit::unit_t*>(standing.get()); enemy && !enemy->leader())
             enemy->set_hp(0.0, false);
       },
       false, false, false, false},
      {"a floor that refuses summons", [](system_t&) { data::set_game_mode(0, 0, 0, 1); }, true, false, true},
      {"a floor that refuses summons, a summoned valet to send back",
       [](system_t& system) {
         data::set_game_mode(0, 0, 0, 1);
         EXPECT_NE(system.party.place_valet(summon_marked_valet, 0, false, no_position), nullptr);
       },
       true, true, true},
      {"DP short", [](system_t&) { data::status_section_for_change().dp = 0.5f; }, false, true, false},
      {"one valet free to come",
       [](system_t& system) {
         EXPECT_NE(system.party.place_valet(1003, 0, false, no_position), nullptr);
         EXPECT_NE(system.party.place_valet(1004, 0, false, no_position), nullptr);
       },
       true, true, false},
  };
  for (const case_t& c : cases) {
    system_t& system = battle_with_party();
    c.arrange(system);
    io_t io(&system, nullptr);
    EXPECT_EQ(io.can_use_deviltry(devils_claw), c.claw) << c.what;
    EXPECT_EQ(io.can_use_deviltry(moss_call), c.call) << c.what;
    EXPECT_EQ(io.can_use_deviltry(valet_rally), c.rally) << c.what;
    EXPECT_EQ(io.can_use_skill(camp::kSummonSkill), c.summon_menu) << c.what;
    data::reset_game_mode();
    battle_release();
  }
}

}  // namespace
}  // namespace tobiro::battle
