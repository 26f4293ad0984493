/*
 * Builds commands that spawn effects later, when they run, so making and running are two separate
 * moments. The single-unit command reads its record and the actor's position at run time, while
 * the pop-up helpers and play_singly_multi fix their points when the command is made.
 * play_singly_multi sizes each target through the filter, derives a point and a scale from the
 * record, and hands the list to one of six spawners chosen by the record's scale fields and flags.
 * Those six differ just in the arguments they pass to point_spawner, and the spawns themselves go
 * through spawn_in_group2.
 */
#include "battle/stage/one_shots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "battle/stage/command_nodes.h"
#include "battle/stage/effect_tables.h"
#include "battle/stage/screen_flash.h"
#include "battle/stage/stage_effects.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "battle/stage/stage_sound.h"
#include "effects/effect_spawn_param.h"
#include "foundation/random.h"

namespace tobiro::Interface {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kFlashEffect = 0x10000;
constexpr std::int32_t kFlyingItemEffect = 0x10001;
constexpr std::int32_t kThrownBallEffect = 0x10002;
constexpr float kPi = 3.14159265358979f;

D3DXVECTOR3 world_of(const h_rect_t<int>& area)
{
  const world_point w = rect_to_world(area);
  return {w.x, w.y, w.z};
}

effects::float3 float3_of(const D3DXVECTOR3& p) { return {p.x, p.y, p.z}; }

void spawn_in_group2(const effects::EffectSpawnParam& block)
{
  // The scope object has to stay alive across the spawn call; it ends on return, so later spawns
  // are not affected by it.
  effect_group_scope_t group(true);
  stage_effects()->spawn(block);
}

effects::EffectSpawnParam plain_block(std::int32_t effect, const D3DXVECTOR3& at, float scale)
{
  effects::EffectSpawnParam block;
  block.id = effect;
  block.position = float3_of(at);
  block.scale = scale;
  return block;
}

// One effect number at every placement; the stage's own numbers play the
// flash or nothing.
void spawn_at_points(core::core_t* core, const singly_placements_t& placements, std::int32_t effect, bool scaled)
{
  for (const singly_placement_t& p : placements) {
    // The flash is started once per placement, so three placements ask for it three times;
    // position and scale play no part in it.
    if (effect == kFlashEffect) {
      if (core) playScreenFlash(*core, ScreenFlashSpeed::quick, 0.3);
      continue;
    }
    if (effect == kFlyingItemEffect || effect == kThrownBallEffect) continue;
    spawn_in_group2(plain_block(effect, {p.x, p.y, p.z}, scaled ? p.scale : 1.0f));
  }
}

enum class spawner_sound_t { as_is, half, muted };

std::shared_ptr<callback_t> point_spawner(interface_t& stage, singly_placements_t placements, std::int32_t effect,
                                          bool scaled, spawner_sound_t sound)
{
  // The core pointer is copied out here so that the command does not keep a reference to the
  // stage. The core itself must still exist when the command runs.
  core::core_t* core = stage.core;
  return std::make_shared<callback_t>(stage.impl, [placements = std::move(placements), effect, core, scaled, sound] {
    // The unaltered case returns before any quiet scope is created. For the other two, one scope
    // spans the whole loop, so all placements are spawned at the same level.
    if (sound == spawner_sound_t::as_is) {
      spawn_at_points(core, placements, effect, scaled);
      return;
    }
    quiet_spawn_scope_t quiet(sound == spawner_sound_t::muted ? quiet_spawn_scope_t::level_t::silent
                                                              : quiet_spawn_scope_t::level_t::half);
    spawn_at_points(core, placements, effect, scaled);
  });
}

// The face rule's own generator, seeded once for the process.
float face_draw(float lo, float hi)
{
  static std::uint32_t state = [] {
    std::uint32_t words[4];
    SeedRandomWords(words);
    // A xorshift generator never leaves the state 0, so a zero seed word is replaced by 1.
    return words[0] != 0 ? words[0] : 1u;
  }();
  return xorshift32_uniform_float({lo, hi}, state);
}

}  // namespace

std::shared_ptr<callback_t> make_empty_callback(interface_t& stage)
{
  // Gives a real command object instead of null, so callers of play_singly_multi can use its
  // result the same way with or without a record.
  return std::make_shared<callback_t>(stage.impl, std::function<void()>{});
}

std::shared_ptr<callback_t> make_unit_singly_callback(std::int32_t singly, interface_t& stage, std::int32_t unit)
{
  implement_t* impl = stage.impl;
  // Captures the numbers and not the record or the position: both are looked up when the command
  // runs, so the effect appears where the actor is by then.
  return std::make_shared<callback_t>(impl, [singly, impl, unit] {
    const singlyinf_t* record = find_singlyinf(singly);
    if (!record) return;
    const singly_fields_t fields = singly_fields(*record);
    D3DXVECTOR3 at = impl->actor_position(unit);
    at.y += fields.height;
    if (fields.effect == kFlashEffect) {
      if (impl->core) playScreenFlash(*impl->core, ScreenFlashSpeed::quick, 0.3);
      return;
    }
    if (fields.effect == kFlyingItemEffect || fields.effect == kThrownBallEffect) return;
    spawn_in_group2(plain_block(fields.effect, at, fields.scale));
  });
}

std::shared_ptr<callback_t> make_pop_mark_callback(interface_t& stage, const D3DXVECTOR3& point)
{
  return std::make_shared<callback_t>(stage.impl, [point] { spawn_in_group2(plain_block(702, point, 1.0f)); });
}

std::shared_ptr<callback_t> make_pop_levelup_callback(interface_t& stage, const D3DXVECTOR3& point, bool with_sound)
{
  return std::make_shared<callback_t>(stage.impl, [point, with_sound] {
    spawn_in_group2(plain_block(703, point, 1.0f));
    if (with_sound) stage_sound()->play(u"se076", 1.0f);
  });
}

std::shared_ptr<callback_t> make_pop_number_callback(interface_t& stage, const D3DXVECTOR3& point, double value,
                                                     bool negative)
{
  return std::make_shared<callback_t>(stage.impl, [point, value, negative] {
    // The sign of the value decides, and the flag matters just when the value is neither above nor
    // below zero. So 3.0 with the flag set is still 706, while 0.0 with the flag set is 707; NaN
    // follows the flag as well.
    const bool loss = value < 0.0 || (!(value > 0.0) && negative);
    effects::EffectSpawnParam block = plain_block(loss ? 707 : 706, point, 1.0f);
    const double magnitude = std::trunc(std::fabs(value));
    constexpr double kLargest = double(std::numeric_limits<std::int32_t>::max());
    // The magnitude is cut to whole numbers, so -12.9 is passed on as 12. Converting NaN or a too
    // large double to an integer is undefined, hence the NaN test and the cap: infinity becomes
    // 2147483647 and NaN becomes 0.
    block.extra1 = std::uint32_t(std::isnan(magnitude) ? 0 : std::int32_t(std::min(magnitude, kLargest)));
    spawn_in_group2(block);
  });
}

D3DXVECTOR3 pop_point(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area)
{
  D3DXVECTOR3 at = world_of(area);
  // The height is read at the time of this call, so a pop-up made from this point does not follow
  // later changes of the actor.
  at.y += stage.actor_extent(unit, 0.0f).second;
  return at;
}

std::shared_ptr<callback_t> pop_mark(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area)
{
  return make_pop_mark_callback(stage, pop_point(stage, unit, area));
}

std::shared_ptr<callback_t> pop_levelup(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area,
                                        bool with_sound)
{
  return make_pop_levelup_callback(stage, pop_point(stage, unit, area), with_sound);
}

std::shared_ptr<callback_t> pop_number(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area, double value,
                                       bool negative)
{
  return make_pop_number_callback(stage, pop_point(stage, unit, area), value, negative);
}

std::shared_ptr<callback_t> make_point_spawner(interface_t& stage, singly_placements_t placements, std::int32_t effect)
{
  return point_spawner(stage, std::move(placements), effect, false, spawner_sound_t::as_is);
}
std::shared_ptr<callback_t> make_point_spawner_half(interface_t& stage, singly_placements_t placements,
                                                    std::int32_t effect)
{
  return point_spawner(stage, std::move(placements), effect, false, spawner_sound_t::half);
}
std::shared_ptr<callback_t> make_point_spawner_muted(interface_t& stage, singly_placements_t placements,
                                                     std::int32_t effect)
{
  return point_spawner(stage, std::move(placements), effect, false, spawner_sound_t::muted);
}
std::shared_ptr<callback_t> make_scaled_point_spawner(interface_t& stage, singly_placements_t placements,
                                                      std::int32_t effect)
{
  return point_spawner(stage, std::move(placements), effect, true, spawner_sound_t::as_is);
}
std::shared_ptr<callback_t> make_scaled_point_spawner_half(interface_t& stage, singly_placements_t placements,
                                                           std::int32_t effect)
{
  return point_spawner(stage, std::move(placements), effect, true, spawner_sound_t::half);
}
std::shared_ptr<callback_t> make_scaled_point_spawner_muted(interface_t& stage, singly_placements_t placements,
                                                            std::int32_t effect)
{
  return point_spawner(stage, std::move(placements), effect, true, spawner_sound_t::muted);
}

bool stage_volume_filter(interface_t& stage, rs_volume_t& volume, std::int32_t unit)
{
  const unit_extent_t metrics = stage.impl->unit_extent(unit);
  // The volume is left untouched for an unknown unit; play_singly_multi then uses the default
  // size.
  if (!metrics.known) return false;
  // The factors are about 0.2973 for the width and 0.8409 for the height. At scale 1, a radius of
  // 10 gives a width of 2.973 and a height of 10 gives 8.409.
  static const float width_factor = std::pow(2.0f, 0.25f) / 4.0f;
  static const float height_factor = std::pow(2.0f, 0.25f) * std::sqrt(2.0f) / 2.0f;
  volume.width = width_factor * metrics.scale * metrics.radius;
  volume.height = height_factor * metrics.scale * metrics.height;
  return true;
}

std::shared_ptr<callback_t> play_singly(interface_t& stage, std::int32_t singly, const h_rect_t<int>& source,
                                        std::int32_t unit, const h_rect_t<int>& target)
{
  // Capturing the stage by reference is sound because the filter is called before
  // play_singly_multi returns and is not stored in the command.
  return play_singly_multi(stage, singly, source, {{unit, target}}, [&stage](rs_volume_t& volume, std::int32_t id) {
    return stage_volume_filter(stage, volume, id);
  });
}

std::shared_ptr<callback_t> play_singly_multi(interface_t& stage, std::int32_t singly, const h_rect_t<int>& source,
                                              const singly_targets_t& targets, const volume_filter_t& filter)
{
  const singlyinf_t* record = find_singlyinf(singly);
  if (targets.empty() || !record) return make_empty_callback(stage);
  const singly_fields_t fields = singly_fields(*record);
  // NaN marks a field as unset. A height factor takes precedence over a fixed height, and with
  // neither set the point is scattered by the random rule below.
  const bool by_factor = !std::isnan(fields.height_factor);
  const bool by_offset = !by_factor && !std::isnan(fields.height);
  const D3DXVECTOR3 source_point = world_of(source);
  singly_placements_t placements;
  placements.reserve(targets.size());
  for (const auto& [unit, area] : targets) {
    rs_volume_t volume;
    // A filter may fill in one dimension and leave the other NaN; the NaN one gets its default. If
    // the filter is empty or returns false, the whole volume is reset, which also drops anything
    // it wrote before failing.
    if (filter && filter(volume, unit)) {
      if (std::isnan(volume.width)) volume.width = rs_volume_t{}.width;
      if (std::isnan(volume.height)) volume.height = rs_volume_t{}.height;
    } else {
      volume = rs_volume_t{};
    }
    D3DXVECTOR3 at = world_of(area);
    if (by_factor) {
      at.y += volume.height * fields.height_factor;
    } else if (by_offset) {
      at.y += fields.height;
    } else {
      // The angle is measured from the z axis, and adding pi turns the heading from source to
      // target back toward the source. With the source at x 0, z 0 and the target at x 0, z 10,
      // atan2 gives 0 and the base is pi; a draw of 0 then puts the effect at z 8.25, on the near
      // side. A target at the source's own place has no heading and keeps pi.
      float base = kPi;
      if (rect4_differs(area, source) && (at.x != source_point.x || at.z != source_point.z))
        base = std::atan2(at.x - source_point.x, at.z - source_point.z) + kPi;
      // The draw spreads the point up to 1.658 radians, about 95 degrees, to either side of the
      // base.
      const float a = base + face_draw(-1.6580628f, 1.6580628f);
      at.x += 1.75f * std::sin(a);
      at.z += 1.75f * std::cos(a);
      // Raises the point by 1 to 6 units, drawn separately from the angle.
      at.y += 10.0f * face_draw(0.1f, 0.6f);
    }
    float scale = 1.0f;
    // A factor of the target's width wins over a fixed scale. With the default width of 2.5, a
    // factor of 0.4 gives a scale of 1.0.
    if (!std::isnan(fields.scale_factor))
      scale = volume.width * fields.scale_factor;
    else if (!std::isnan(fields.scale))
      scale = fields.scale;
    placements.push_back({at.x, at.y, at.z, scale});
  }
  // These are the same two tests that set the scale in the loop. When both fields are NaN, each
  // placement holds 1.0, which is also what the unscaled spawners use.
  const bool scaled = !std::isnan(fields.scale_factor) || !std::isnan(fields.scale);
  // Bit 0 wins over bit 1, so flags of 3 give the muted spawner and not the half-level one.
  const bool muted = (fields.flags & 1u) != 0;
  const bool half = !muted && (fields.flags & 2u) != 0;
  if (scaled) {
    if (muted) return make_scaled_point_spawner_muted(stage, std::move(placements), fields.effect);
    if (half) return make_scaled_point_spawner_half(stage, std::move(placements), fields.effect);
    return make_scaled_point_spawner(stage, std::move(placements), fields.effect);
  }
  if (muted) return make_point_spawner_muted(stage, std::move(placements), fields.effect);
  if (half) return make_point_spawner_half(stage, std::move(placements), fields.effect);
  return make_point_spawner(stage, std::move(placements), fields.effect);
}

}  // namespace tobiro::Interface
