// Effects laid along paths: a btEffect record places one segment per
// target between the acting unit's area and that target, and the effect
// command spawns the segments when the driver runs it (one with sound, the
// others silent). A segment's effect number may also name the stage's own
// flash, flying item or thrown ball.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dungeon/grid.h"
#include "effects/effect_spawn_param.h"
#include "battle/stage/effect_tables.h"
#include "platform/d3dx9_math.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

class callback_t;
class interface_t;

struct path_segment_t {
  D3DXVECTOR3 start;
  D3DXVECTOR3 end;
};
using segment_list_t = std::vector<path_segment_t>;
// Hands its list out by moving it: a second call gives an empty list.
using segment_supplier_t = std::function<segment_list_t()>;
// Overwrites the point it is given with the current place of the source.
using position_function_t = std::function<void(D3DXVECTOR3&)>;

// Where the acting unit stands: its area in cells (right and bottom
// exclusive), its race and its flags word, of which the first two bytes
// reach the thrown ball.
struct source_placement_t {
  h_rect_t<int> area{};
  std::int32_t race = 0;
  std::uint32_t flags = 0;
  std::array<std::uint8_t, 2> flag_bytes() const
  {
    return {std::uint8_t(flags & 0xFFu), std::uint8_t((flags >> 8) & 0xFFu)};
  }
};

// Values mirrored for segments that point to negative angles.
struct value_record_t {
  std::uint32_t value_a = 0;
  std::uint32_t value_b = 0;
  std::uint8_t flags0 = 0, flags1 = 0, flags2 = 0;
};

struct segment_context_t {
  effects::EffectSpawnParam* block = nullptr;
  float height_offset = 0.0f;
  float scale = 1.0f;
  float default_angle = 0.0f;
  float angle_offset = 0.0f;
  const value_record_t* values = nullptr;
  core::core_t* core = nullptr;
  std::array<std::uint8_t, 2> source_flags{};
  const effectinf_t* record = nullptr;
};

// Fills the block for the segment and spawns it, or plays the stage's own
// flash, flying item or thrown ball for numbers 65536 to 65538.
void spawn_segment(const path_segment_t& segment, const segment_context_t& context);

// Angles of a facing 0..7; NaN for 8 and above.
float facing_angle(std::int32_t facing);
float path_heading(std::int32_t facing);

using cell_point_list_t = std::vector<const float_pair*>;
using cell_list_t = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The effect's command with its times scaled by the distance to the nearest
// target of the first list; the empty command without a record.
std::shared_ptr<callback_t> spawn_effect(interface_t& stage, std::int32_t id, const source_placement_t& source,
                                         std::int32_t facing, const cell_point_list_t& first,
                                         const cell_point_list_t& second, const cell_list_t& cells,
                                         const position_function_t& position);
std::shared_ptr<callback_t> build_effect_path(interface_t& stage, std::int32_t id, const source_placement_t& source,
                                              std::int32_t facing, const cell_point_list_t& first,
                                              const cell_point_list_t& second, const cell_list_t& cells,
                                              const std::array<double, 4>& times, const position_function_t& position);
void add_path_segment(const effect_fields_t& fields, std::int32_t facing, const source_placement_t& source,
                      float_pair from, float_pair to, bool facing_mode, segment_list_t& segments);
std::shared_ptr<callback_t> make_effect_command(interface_t& stage, const effectinf_t* record,
                                                const source_placement_t& source, std::int32_t facing,
                                                segment_supplier_t segments, const std::array<double, 4>& times);

// Value a of the command: by the record's flags, 0, the player's record id
// (rounded to tens or not), the first time, or the record's value.
std::uint32_t effect_value_a(const effect_fields_t& fields, std::int32_t player_record,
                             const std::array<double, 4>& times);
std::uint32_t effect_value_b(const effect_fields_t& fields, std::int32_t player_record);

}  // namespace tobiro::Interface
