// The same seed and the same script calls give the same battle: the same
// commands, the same floor and the same save bytes, whatever the process-wide
// generator drew in between.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "effects/effect_random.h"
#include "foundation/random.h"
#include "game_data/floor/floor_advance.h"
#include "tlib/tdx_writer.h"

using tobiro::effects::effect_frand;
using tobiro::effects::effect_random_state;

namespace tobiro::battle {
namespace {

class ReplayTest : public battle_kit::BattleFixture {
 protected:
  struct outcome_t {
    std::vector<std::string> commands;
    std::vector<std::uint8_t> save;
  };

  // One play: a seeded dungeon position, two floors, a run; `noise` draws
  // from the process-wide generator between the steps, as presentation does.
  outcome_t play(int noise)
  {
    tobiro::data::reset_all();
    for (std::uint32_t i = 0; i < 4; ++i) tobiro::data::set_integer_value(8 + i, std::int32_t(1000 + i));
    system_t& system = open_battle(battle_kit::floor_plain);
    system.strata.load_stratum(false);
    for (int i = 0; i < noise; ++i) random_int(0, 99);
    add_unit(system, unit_type_player, battle_kit::race_player, {8, 8}, {}, true);
    battle_run();
    advance_floor(false, false, false);
    system.strata.load_stratum(false);
    for (int i = 0; i < noise; ++i) random_int(0, 99);
    system.streams.rtrap.step();
    tdx_writer_t root = tdx_writer_begin_object();
    system.backup.write(root);
    outcome_t out{log->lines, {}};
    root.finish(out.save);
    battle_release();
    return out;
  }
};

TEST_F(ReplayTest, TheSameSeedReplaysTheBattle)
{
  const outcome_t first = play(0);
  const outcome_t second = play(37);
  EXPECT_EQ(first.commands, second.commands);
  EXPECT_EQ(first.save, second.save);
  EXPECT_FALSE(first.commands.empty());
}

TEST_F(ReplayTest, EffectsDrawFromTheBattlesSeed)
{
  auto draws = [this] {
    tobiro::data::reset_all();
    for (std::uint32_t i = 0; i < 4; ++i) tobiro::data::set_integer_value(8 + i, std::int32_t(2000 + i));
    effect_frand();
    system_t& system = open_battle(battle_kit::floor_plain);
    const xorshift128_state_t& state = effect_random_state();
    EXPECT_EQ(state.x, system.streams.seeds[0]);
    EXPECT_EQ(state.w, system.streams.seeds[3]);
    return std::vector<double>{effect_frand(), effect_frand()};
  };
  EXPECT_EQ(draws(), draws());
}

}  // namespace
}  // namespace tobiro::battle
