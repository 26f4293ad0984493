// One strike's damage with thirty passives on the attacker and thirty on
// the target (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/logic/actions/attack_world.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/attack_damage.h"
#include "battle/logic/skill_use.h"
#include "game_data/store/game_data_blob.h"
#include "script/script_variables.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// The record lookup is dereferenced without a check, so the kit's tables have to be installed
// before this is called, as the benchmark does. The unit is built with a null first argument: no
// running battle stands behind these fighters.
std::shared_ptr<battle_kit::test_unit_t> make_fighter(std::int32_t serial, horizontal_t<int> at)
{
  auto unit = std::make_shared<battle_kit::test_unit_t>(
      unit::make_unit_init(nullptr, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_fighter), at, 4, 0x100));
  unit->add_passives(battle_kit::thirty_passives);
  return unit;
}

void BM_StrikeWithThirtyPassivesEachSide(benchmark::State& state)
{
  battle_kit::install_battle_world();
  battle_kit::install_unit_world();
  data::reset_all();
  // This variable is global to the program, so it is set back to 0 after the loop and does not
  // carry over into benchmarks that run later.
  SetScriptVariable("Difficulty", battle_kit::difficulty_plain);
  const auto attacker_unit = make_fighter(1, {0, 0});
  const auto target_unit = make_fighter(2, {1, 0});
  logic::combatant_t attacker(attacker_unit);
  logic::combatant_t target(target_unit);
  logic::skill_use_t use(data::find_skillinf(battle_kit::attack_chancy), 0, {}, false);
  act::action_t order;
  // The action takes the addresses of locals declared before it, so they are destroyed after it.
  // All of them are built outside the loop and shared by every iteration.
  logic::attack_t action(&order, &attacker, nullptr, &use, use.record, nullptr);
  for (auto _ : state) {
    // The subject, source, strike and pierce flag are made anew each round, so nothing the
    // calculation writes into them reaches the next one. Their setup counts towards the measured
    // time.
    act::subject_t subject;
    subject.state = 2;
    logic::passive_source_t source{nullptr, attacker_unit.get()};
    logic::strike_t strike;
    strike.attacker = &attacker;
    strike.source = &source;
    strike.target = &target;
    strike.record = use.record;
    strike.action = &action;
    strike.subject = &subject;
    strike.hp_target = target.cap_by_hp();
    bool pierce = false;
    benchmark::DoNotOptimize(logic::compute_attack_damage(strike, pierce));
  }
  SetScriptVariable("Difficulty", 0);
}
BENCHMARK(BM_StrikeWithThirtyPassivesEachSide)->Unit(benchmark::kMicrosecond);

}  // namespace
