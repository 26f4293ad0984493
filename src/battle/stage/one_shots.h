// One-shot effects: the btSingly effects played on units or spots, the
// pop-ups over a unit (a mark, the level-up mark, a number), the spawners
// that play one effect number at a list of points, and the volume filter
// that sizes an effect to its target unit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "dungeon/grid.h"
#include "platform/d3dx9_math.h"

namespace tobiro::Interface {

class callback_t;
class interface_t;

// The size of a target unit for its one-shot effect.
struct rs_volume_t {
  float width = 2.5f;
  float height = 7.5f;
};
using volume_filter_t = std::function<bool(rs_volume_t&, std::int32_t)>;

// Where one target's effect plays and how big.
struct singly_placement_t {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float scale = 1.0f;
};
using singly_placements_t = std::vector<singly_placement_t>;

// A command that does nothing when it runs.
std::shared_ptr<callback_t> make_empty_callback(interface_t& stage);

// The btSingly effect at the unit's actor (NaN without one), raised by the
// record's height; nothing without a record or for the stage's own numbers
// 65537 and 65538.
std::shared_ptr<callback_t> make_unit_singly_callback(std::int32_t singly, interface_t& stage, std::int32_t unit);

// Pop-ups at a world point: mark 702, level-up mark 703 (with "se076" when
// asked), and the number 706 (707 for a loss) carrying its magnitude.
std::shared_ptr<callback_t> make_pop_mark_callback(interface_t& stage, const D3DXVECTOR3& point);
std::shared_ptr<callback_t> make_pop_levelup_callback(interface_t& stage, const D3DXVECTOR3& point, bool with_sound);
std::shared_ptr<callback_t> make_pop_number_callback(interface_t& stage, const D3DXVECTOR3& point, double value,
                                                     bool negative);

// The point over a unit where its pop-ups start: its area's centre, raised
// by its actor's height.
D3DXVECTOR3 pop_point(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area);
std::shared_ptr<callback_t> pop_mark(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area);
std::shared_ptr<callback_t> pop_levelup(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area,
                                        bool with_sound);
std::shared_ptr<callback_t> pop_number(interface_t& stage, std::int32_t unit, const h_rect_t<int>& area, double value,
                                       bool negative);

// Spawners of one effect number at every placement, when run: plain
// positions or positions with their scale; sound as it is, at half the
// configured levels, or silent.
std::shared_ptr<callback_t> make_point_spawner(interface_t& stage, singly_placements_t placements, std::int32_t effect);
std::shared_ptr<callback_t> make_point_spawner_half(interface_t& stage, singly_placements_t placements,
                                                    std::int32_t effect);
std::shared_ptr<callback_t> make_point_spawner_muted(interface_t& stage, singly_placements_t placements,
                                                     std::int32_t effect);
std::shared_ptr<callback_t> make_scaled_point_spawner(interface_t& stage, singly_placements_t placements,
                                                      std::int32_t effect);
std::shared_ptr<callback_t> make_scaled_point_spawner_half(interface_t& stage, singly_placements_t placements,
                                                           std::int32_t effect);
std::shared_ptr<callback_t> make_scaled_point_spawner_muted(interface_t& stage, singly_placements_t placements,
                                                            std::int32_t effect);

// The unit's volume from its metrics on the stage; false when the stage
// does not know the unit.
bool stage_volume_filter(interface_t& stage, rs_volume_t& volume, std::int32_t unit);

// The one-shot effect of the btSingly record for one target, or for a list
// of (unit, target area) entries; the empty command without a record or
// without targets.
std::shared_ptr<callback_t> play_singly(interface_t& stage, std::int32_t singly, const h_rect_t<int>& source,
                                        std::int32_t unit, const h_rect_t<int>& target);
using singly_targets_t = std::vector<std::pair<std::int32_t, h_rect_t<int>>>;
std::shared_ptr<callback_t> play_singly_multi(interface_t& stage, std::int32_t singly, const h_rect_t<int>& source,
                                              const singly_targets_t& targets, const volume_filter_t& filter);

}  // namespace tobiro::Interface
