/*
 * Turns an effect record and a set of targets into a command that spawns effect segments.
 * spawn_effect works out the times, build_effect_path picks the targets by the record's flags,
 * add_path_segment makes each a pair of world points, and make_effect_command packs everything
 * into a shared state. Nothing is spawned until a driver starts the command; then the segment
 * supplier is emptied and spawn_segment refills one parameter block for each segment.
 */
#include "battle/stage/effect_paths.h"

#include <bit>
#include <cmath>
#include <limits>

#include "battle/stage/actor_records.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/flyers.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/screen_flash.h"
#include "battle/stage/stage_effects.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_config.h"

namespace tobiro::Interface {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kFlashEffect = 0x10000;
constexpr std::int32_t kFlyingItemEffect = 0x10001;
constexpr std::int32_t kThrownBallEffect = 0x10002;

bool bit(std::uint8_t flags, int n) { return (flags >> n & 1u) != 0; }

// Flips the sign in the form the value was stored in. `as_integer` must match the flag given to
// `stored`, or the bits are misread.
std::uint32_t negated(std::uint32_t value, bool as_integer)
{
  if (as_integer) return std::uint32_t(-std::int32_t(value));
  return std::bit_cast<std::uint32_t>(-std::bit_cast<float>(value));
}

// A value as the block stores it: a 32-bit integer truncated toward zero,
// or a float.
std::uint32_t stored(double value, bool as_integer)
{
  if (as_integer) {
    // Converting NaN or infinity to an integer is undefined, so these become 0. A value of -2.7
    // becomes -2, stored as 0xFFFFFFFE.
    if (!std::isfinite(value)) return 0;
    return std::uint32_t(std::int32_t(std::trunc(value)));
  }
  return std::bit_cast<std::uint32_t>(float(value));
}

float angle_in_half_turn(float angle)
{
  if (std::isnan(angle)) return angle;
  return wrap_to_period(angle + kPi, 2.0f * kPi) - kPi;
}

// INT_MIN in a coordinate becomes NaN, which fails the distance test in heading_between and leaves
// the heading to the facing.
float_pair cell_of(const std::pair<std::int32_t, std::int32_t>& cell)
{
  return {cell.first == INT_MIN ? kNaN : float(cell.first), cell.second == INT_MIN ? kNaN : float(cell.second)};
}

D3DXVECTOR3 world_at(float_pair cell, float height)
{
  const world_point w = point_to_world(cell);
  return {w.x, height, w.z};
}

float_pair cell_at(const D3DXVECTOR3& p)
{
  return {world_to_grid_coord(p.x, int(stratum::current_floor_width()), false),
          world_to_grid_coord(p.z, int(stratum::current_floor_height()), true)};
}

// The model scale of the source's kind for the heights that grow with it.
float source_model_scale(std::int32_t race)
{
  if (const actorinf_t* record = find_actorinf(race)) return record->size_factor;
  return data::bt_config_float_or(data::config_default_model_scale, 1.0f);
}

std::int32_t player_record_id()
{
  battle::system_t* system = battle::running_system();
  if (!system) return 0;
  const std::shared_ptr<battle::unit_t> player = system->player_unit();
  const auto* unit = dynamic_cast<const battle::unit::unit_t*>(player.get());
  return unit && unit->record ? unit->record->id : 0;
}

float heading_between(float_pair from, float_pair to, bool facing_mode, std::int32_t facing)
{
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // Points within 0.1 cell of each other give no usable direction, so the facing decides. A NaN
  // distance fails the comparison and goes the same way.
  if (!facing_mode && std::sqrt(dx * dx + dy * dy) > 0.1f) return std::atan2(dy, dx);
  return path_heading(facing);
}

// Leaves sound to one segment, however many targets there are. With three segments and
// `last_first` set, 2 is spawned with sound, then 1 and 0 silently; otherwise 1 and 2 go silently,
// then 0 with sound, after the inner braces have ended the silent scope.
void spawn_silent_first(const segment_list_t& segments, const segment_context_t& context, bool last_first)
{
  const std::size_t n = segments.size();
  if (n == 0) return;
  if (last_first) {
    spawn_segment(segments[n - 1], context);
    if (n > 1) {
      quiet_spawn_scope_t quiet(quiet_spawn_scope_t::level_t::silent);
      for (std::size_t i = n - 1; i-- > 0;) spawn_segment(segments[i], context);
    }
    return;
  }
  if (n > 1) {
    quiet_spawn_scope_t quiet(quiet_spawn_scope_t::level_t::silent);
    for (std::size_t i = 1; i < n; ++i) spawn_segment(segments[i], context);
  }
  spawn_segment(segments[0], context);
}

// What the command keeps from its making to its start. `record` and `stage` are plain pointers, so
// both must still exist when it runs.
struct effect_command_state_t {
  const effectinf_t* record;
  effect_fields_t fields;
  effects::EffectSpawnParam block;
  float y_offset;
  float scale;
  float facing_angle;
  float angle_offset;
  interface_t* stage;
  source_placement_t source;
  segment_supplier_t segments;

  void run()
  {
    value_record_t values;
    const bool mirrored = bit(fields.flags1, 7) || bit(fields.flags2, 0);
    // The values are copied before the first segment, because spawn_segment may write negated ones
    // into the block. Starting from the copy keeps a second negative segment from flipping the
    // sign back.
    if (mirrored) values = {block.extra1, block.extra2, fields.flags0, fields.flags1, fields.flags2};
    const segment_list_t list = segments();
    if (list.empty()) return;
    segment_context_t context;
    context.block = &block;
    context.height_offset = y_offset;
    context.scale = scale;
    context.default_angle = facing_angle;
    context.angle_offset = angle_offset;
    context.values = mirrored ? &values : nullptr;
    context.core = stage->core;
    context.source_flags = source.flag_bytes();
    context.record = record;
    spawn_silent_first(list, context, bit(fields.flags1, 6));
  }
};

}  // namespace

float facing_angle(std::int32_t facing)
{
  if (facing < 0 || facing > 7) return kNaN;
  const horizontal_t<int>& d = dir_offset(facing);
  return std::atan2(float(d.y), float(d.x)) + kPi / 2.0f;
}

float path_heading(std::int32_t facing)
{
  if (facing < 0 || facing > 7) return kNaN;
  // Each facing is an eighth of a turn: facing 0 gives -pi/2, and facing 2 gives 0, along the
  // grid's x axis.
  return float(facing) * (2.0f * kPi * 0.125f) - kPi / 2.0f;
}

void spawn_segment(const path_segment_t& segment, const segment_context_t& context)
{
  effects::EffectSpawnParam& block = *context.block;
  // The block's position is the path's end and its target the start, so the angle points from
  // start to end: 5 units along +x give atan2(5, 0), or pi/2. It is taken before the points are
  // pulled toward the eye, so the pull cannot affect it.
  D3DXVECTOR3 position = segment.end;
  D3DXVECTOR3 target = segment.start;
  position.y += context.height_offset;
  target.y += context.height_offset;
  float angle = position.x == target.x && position.z == target.z
                    ? context.default_angle
                    : std::atan2(position.x - target.x, position.z - target.z);
  angle += context.angle_offset;
  float scale = context.scale;
  // The start point gets a throwaway copy of the scale, so only the pull on the end point can
  // change the scale written to the block.
  float dropped = scale;
  pull_toward_eye(target, dropped, 0.5f);
  pull_toward_eye(position, scale, 0.5f);
  block.position = {position.x, position.y, position.z};
  block.target = {target.x, target.y, target.z};
  block.mirror = angle;
  // The scale of the three axes: the scale word and the two after it.
  block.scale = scale;
  block.unused[0] = std::bit_cast<std::uint32_t>(scale);
  block.unused[1] = std::bit_cast<std::uint32_t>(scale);
  if (const value_record_t* values = context.values) {
    const bool negative = angle_in_half_turn(angle) < 0.0f;
    block.extra1 =
        negative && bit(values->flags1, 7) ? negated(values->value_a, bit(values->flags0, 6)) : values->value_a;
    block.extra2 =
        negative && bit(values->flags2, 0) ? negated(values->value_b, bit(values->flags0, 7)) : values->value_b;
  }
  // These three ids never reach stage_effects(). They are played from the block filled above, and
  // without a core nothing is played.
  switch (block.id) {
    case kFlashEffect:
      if (context.core) flash_from_block(*context.core, block);
      return;
    case kFlyingItemEffect:
      if (context.core) make_fly_appearance(*context.core, block, "ITEM005");
      return;
    case kThrownBallEffect:
      if (context.core) make_fly_temari(*context.core, block, context.source_flags);
      return;
    default:
      break;
  }
  const bool silent = context.record && bit(effect_fields(*context.record).flags2, 5);
  effect_group_scope_t group(true);
  if (!silent) {
    stage_effects()->spawn(block);
    return;
  }
  quiet_spawn_scope_t quiet(quiet_spawn_scope_t::level_t::silent);
  stage_effects()->spawn(block);
}

// The times follow the point of `first` nearest to the area's centre, even if the flags take the
// segments from `second` or `cells`. Null and NaN points are passed over; if none is left, the
// centre is the target.
std::shared_ptr<callback_t> spawn_effect(interface_t& stage, std::int32_t id, const source_placement_t& source,
                                         std::int32_t facing, const cell_point_list_t& first,
                                         const cell_point_list_t& second, const cell_list_t& cells,
                                         const position_function_t& position)
{
  const float_pair centre = rect_center(source.area);
  float_pair nearest = centre;
  float best = std::numeric_limits<float>::infinity();
  for (const float_pair* point : first) {
    if (!point) continue;
    const float dx = point->x - centre.x;
    const float dy = point->y - centre.y;
    const float d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = *point;
    }
  }
  const std::array<double, 4> times = effect_timing(id, source.area, nearest);
  return build_effect_path(stage, id, source, facing, first, second, cells, times, position);
}

std::shared_ptr<callback_t> build_effect_path(interface_t& stage, std::int32_t id, const source_placement_t& source,
                                              std::int32_t facing, const cell_point_list_t& first,
                                              const cell_point_list_t& second, const cell_list_t& cells,
                                              const std::array<double, 4>& times, const position_function_t& position)
{
  const effectinf_t* record = find_effectinf(id);
  if (!record) return make_empty_callback(stage);
  const effect_fields_t fields = effect_fields(*record);
  const float_pair centre = rect_center(source.area);
  segment_list_t segments;
  // The choices in order of priority: one segment from the centre to itself, laid out by the
  // facing; one per cell; or one per point of the chosen list. A null point still gives a segment,
  // with NaN coordinates.
  if (bit(fields.flags0, 4)) {
    add_path_segment(fields, facing, source, centre, centre, true, segments);
  } else if (bit(fields.flags1, 4)) {
    segments.reserve(cells.size());
    for (const auto& cell : cells) add_path_segment(fields, facing, source, centre, cell_of(cell), false, segments);
  } else {
    const cell_point_list_t& targets = bit(fields.flags1, 5) ? second : first;
    segments.reserve(targets.size());
    for (const float_pair* target : targets)
      add_path_segment(fields, facing, source, centre, target ? *target : float_pair{kNaN, kNaN}, false, segments);
  }
  segment_supplier_t supplier;
  if (!position) {
    supplier = [list = std::move(segments)]() mutable { return std::move(list); };
  } else {
    // add_path_segment swaps the ends under this same flag, so the source's point is then the end.
    // It is replaced only when the command runs, so the path follows a source that has moved
    // since.
    const bool end_moved = bit(fields.flags0, 1);
    supplier = [list = std::move(segments), position, end_moved]() mutable {
      for (path_segment_t& segment : list) position(end_moved ? segment.end : segment.start);
      return std::move(list);
    };
  }
  return make_effect_command(stage, record, source, facing, std::move(supplier), times);
}

void add_path_segment(const effect_fields_t& fields, std::int32_t facing, const source_placement_t& source,
                      float_pair from, float_pair to, bool facing_mode, segment_list_t& segments)
{
  float_pair start = from;
  float_pair end = to;
  if (fields.start_radius != 0.0f || fields.end_radius != 0.0f) {
    const float heading = heading_between(from, to, facing_mode, facing);
    if (fields.start_radius != 0.0f) {
      start.x += fields.start_radius * std::cos(heading + fields.start_angle);
      start.y += fields.start_radius * std::sin(heading + fields.start_angle);
    }
    if (fields.end_radius != 0.0f) {
      end.x += fields.end_radius * std::cos(heading + fields.end_angle);
      end.y += fields.end_radius * std::sin(heading + fields.end_angle);
    }
  }
  float start_height = fields.start_height * 5.0f;
  const float end_height = fields.end_height * 5.0f;
  if (bit(fields.flags2, 4)) start_height *= source_model_scale(source.race);
  D3DXVECTOR3 p1 = world_at(start, start_height);
  D3DXVECTOR3 p2 = world_at(end, end_height);
  // Sets the end by its distance from the shifted start; the target then matters only for the
  // heading. Dividing by the larger of |cos| and |sin| makes the radius count along the grid's
  // axes: 3 on a diagonal gives k = 4.24, which is 3 cells in x and 3 in y when the end angle is
  // 0. The end height is added to the start's height here.
  if (bit(fields.flags1, 3)) {
    const float heading = heading_between(from, to, facing_mode, facing);
    const float_pair c = cell_at(p1);
    const float k = fields.end_radius / std::max(std::fabs(std::cos(heading)), std::fabs(std::sin(heading)));
    const float_pair e{c.x + k * std::cos(heading + fields.end_angle), c.y + k * std::sin(heading + fields.end_angle)};
    p2 = world_at(e, 0.0f);
    p2.y = p1.y + fields.end_height * 5.0f;
  }
  // Must come last, since the steps above rely on p1 being the source's end.
  if (bit(fields.flags0, 1)) std::swap(p1, p2);
  segments.push_back({p1, p2});
}

std::uint32_t effect_value_a(const effect_fields_t& fields, std::int32_t player_record,
                             const std::array<double, 4>& times)
{
  const bool tens = bit(fields.flags2, 3);
  const double rounded = tens ? double(player_record / 10 * 10) : double(player_record);
  double value = fields.value_a;
  // The first flag that is set decides. For player record 47 with the tens flag, `rounded` is 40,
  // but the flag tested before it takes 47 unrounded.
  if (bit(fields.flags1, 2))
    value = 0.0;
  else if (bit(fields.flags2, 1))
    value = player_record;
  else if (bit(fields.flags1, 1))
    value = rounded;
  else if (bit(fields.flags0, 3))
    value = times[0];
  return stored(value, bit(fields.flags0, 6));
}

std::uint32_t effect_value_b(const effect_fields_t& fields, std::int32_t player_record)
{
  double value = fields.value_b;
  if (bit(fields.flags2, 2)) {
    // A record of 25 gives 10 with the tens flag, as it is rounded to 20 first, and 0 without it.
    const std::int32_t x = bit(fields.flags2, 3) ? player_record / 10 * 10 : player_record;
    value = x == 10 ? 20.0 : (x == 20 ? 10.0 : 0.0);
  }
  return stored(value, bit(fields.flags0, 7));
}

std::shared_ptr<callback_t> make_effect_command(interface_t& stage, const effectinf_t* record,
                                                const source_placement_t& source, std::int32_t facing,
                                                segment_supplier_t segments, const std::array<double, 4>& times)
{
  if (!record || !segments) return make_empty_callback(stage);
  auto state = std::make_shared<effect_command_state_t>();
  state->record = record;
  state->fields = effect_fields(*record);
  const effect_fields_t& fields = state->fields;
  state->block = effects::EffectSpawnParam{};
  state->block.id = fields.effect;
  // The player is looked up only if a flag uses it, and when the command is made, so a later
  // change of the player does not reach the values.
  const std::int32_t player =
      bit(fields.flags2, 1) || bit(fields.flags1, 1) || bit(fields.flags2, 2) ? player_record_id() : 0;
  state->block.extra1 = effect_value_a(fields, player, times);
  state->block.extra2 = effect_value_b(fields, player);
  // The right edge is exclusive: an area from 3 to 5 is 2 cells wide and doubles the scale.
  const float width = bit(fields.flags0, 2) ? float(source.area.right - source.area.left) : 1.0f;
  state->scale = fields.scale * width;
  state->angle_offset = bit(fields.flags1, 0) ? kPi : 0.0f;
  state->facing_angle = facing_angle(facing);
  state->y_offset = fields.y_offset;
  state->stage = &stage;
  state->source = source;
  state->segments = std::move(segments);
  return std::make_shared<callback_t>(stage.impl, [state] { state->run(); });
}

}  // namespace tobiro::Interface
