#include "effects/effect_spawner.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "effects/null_catalogue.h"
#include "effects/recipe_program.h"
#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::effects {
namespace {

constexpr int kLastId = 731;
// The step between two repetitions of a staggered sound.
constexpr double kStaggerStep = 0.1;

// Every id's recipe, compiled on first use; a row that does not compile is
// logged once and its id builds nothing.
struct compiled_table {
  std::vector<recipe_program> programs = std::vector<recipe_program>(kLastId + 1);
  std::vector<bool> usable = std::vector<bool>(kLastId + 1, false);

  compiled_table()
  {
    for (const effect_recipe& row : effect_recipes()) {
      for (int id = row.first_id; id <= row.last_id && id <= kLastId; ++id) {
        std::string error;
        usable[id] = compile_recipe(row, id, programs[id], error);
        if (!usable[id]) debug_log("effect_spawn: recipe of id %d: %s", id, error.c_str());
      }
    }
  }
};

const compiled_table& table()
{
  static const compiled_table compiled;
  return compiled;
}

catalogue_result run_step(const recipe_program& program, const recipe_step& step, const EffectSpawnParam& block,
                          effect_catalogue& catalogue)
{
  std::array<catalogue_arg, kMaxCallArgs> args;
  for (std::size_t i = 0; i < step.args.size(); ++i) args[i] = evaluate(program, step.args[i], block);
  return catalogue.build({.name = step.name, .args = {args.data(), step.args.size()}, .block = &block});
}

// Raises the group-2 flag for the rows that build in group 2 and lowers it
// when the build is over, not back to what it was: callers that raised it
// themselves raise it again. It also goes down when a build throws, or every
// later effect would land in group 2.
class group2_scope {
 public:
  group2_scope(const recipe_program& program, effect_catalogue& catalogue)
      : catalogue_((program.marks & group2) != 0 ? &catalogue : nullptr)
  {
    if (catalogue_) catalogue_->set_group2(true);
  }
  ~group2_scope()
  {
    if (catalogue_) catalogue_->set_group2(false);
  }
  group2_scope(const group2_scope&) = delete;
  group2_scope& operator=(const group2_scope&) = delete;

 private:
  effect_catalogue* catalogue_;
};

// A result nobody takes: the table holds one made in it; one made outside
// the table would be lost, so it goes.
void drop(const catalogue_result& result)
{
  if (result.outside_table) delete result.effect;
}

catalogue_result smoke_test(const EffectSpawnParam& block, effect_catalogue& catalogue)
{
  const catalogue_arg args[] = {catalogue_arg::of_point(block.position), catalogue_arg::of_number(block.scale)};
  drop(catalogue.build({.name = "CSmokeTest", .args = args, .block = &block}));
  return {};
}

}  // namespace

service_slot<effect_catalogue>& spawn_catalogue() { return null_object_slot<effect_catalogue, null_catalogue>(); }
const slot_listing listed_spawn_catalogue{spawn_catalogue};

namespace {

// What the id hands back, with whether it was made outside the table.
catalogue_result spawn(const EffectSpawnParam& block, effect_catalogue& catalogue)
{
  const std::int32_t id = block.id;
  if (static_cast<std::uint32_t>(id) - 1u > static_cast<std::uint32_t>(kLastId - 1))
    return smoke_test(block, catalogue);
  const compiled_table& compiled = table();
  if (!compiled.usable[id]) return {};
  const recipe_program& program = compiled.programs[id];

  const bool value_zero = block.value() == 0.0f;
  const int bursts = repeat_count(block.value());
  catalogue_result last;
  double first_seconds = 0.0;
  {
    group2_scope flag(program, catalogue);
    for (std::size_t i = 0; i < program.steps.size(); ++i) {
      const recipe_step& step = program.steps[i];
      if (step.condition == recipe_step::when::value_zero && !value_zero) continue;
      const int times = step.condition == recipe_step::when::each_repeat ? bursts - 1 : 1;
      for (int n = 0; n < times; ++n) {
        catalogue_result made = run_step(program, step, block, catalogue);
        if (made.effect != last.effect) drop(last);
        last = made;
      }
      if (i == 0) first_seconds = last.seconds;
    }
  }

  const bool repeats = std::any_of(program.steps.begin(), program.steps.end(),
                                   [](const recipe_step& s) { return s.condition == recipe_step::when::each_repeat; });
  int staggered = 0;
  for (const recipe_sound& sound : program.sounds) {
    if ((sound.only_when_value_nonzero && value_zero) || (sound.only_when_value_zero && !value_zero)) continue;
    using delay_kind = recipe_sound::delay_kind;
    if (sound.delay_from == delay_kind::stagger) {
      const int times = repeats ? bursts - 1 : 1;
      for (int n = 0; n < times; ++n) catalogue.play_se(sound.name, sound.volume, ++staggered * kStaggerStep);
      continue;
    }
    const double delay = sound.delay_from == delay_kind::value        ? block.value()
                         : sound.delay_from == delay_kind::first_call ? first_seconds
                                                                      : sound.delay;
    catalogue.play_se(sound.name, sound.volume, delay);
  }
  if ((program.marks & returns) != 0) return last;
  drop(last);
  return {};
}

}  // namespace

CEffect* effect_spawn(const EffectSpawnParam& block, effect_catalogue& catalogue)
{
  return spawn(block, catalogue).effect;
}

CEffect* effect_spawn(const EffectSpawnParam& block) { return effect_spawn(block, *spawn_catalogue()); }

CEffect* effect_spawn_at(std::int32_t id, const float3& position, const float3* target, float scale)
{
  EffectSpawnParam block;
  block.id = id;
  block.position = position;
  if (target) block.target = *target;
  block.scale = scale;
  return effect_spawn(block);
}

spawned_effect effect_spawn_held(const EffectSpawnParam& block, effect_catalogue& catalogue)
{
  spawned_effect out;
  const catalogue_result made = spawn(block, catalogue);
  if (made.outside_table)
    out.owned.reset(made.effect);
  else
    out.held = effect_handle(made.effect);
  return out;
}

CEffect* effect_spawn_plain(std::int32_t id, const float3& position)
{
  return effect_spawn_at(id, position, nullptr, 1.0f);
}

}  // namespace tobiro::effects
