// The steps of the instant commands that change one actor: each factory
// captures its values, and the step runs when the driver reaches the
// command and finds the unit's actor. Cells of INT_MIN and NaN world
// coordinates change nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/stage/fade_time.h"
#include "battle/stage/warp.h"
#include "dungeon/grid.h"

namespace tobiro::Interface {

class interface_t;
class actor_callback_t;
class actor_block_callback_t;
class callback_t;

// The actor's height; a NaN height changes nothing.
std::shared_ptr<actor_callback_t> make_offset_callback(interface_t& stage, std::int32_t unit, float height);
// The actor's cell and the world point of the cell at its current height.
std::shared_ptr<actor_callback_t> make_place_callback(interface_t& stage, std::int32_t unit, horizontal_t<int> cell);
// The same at the given height (0 for NaN).
std::shared_ptr<actor_callback_t> make_place_height_callback(interface_t& stage, std::int32_t unit,
                                                             horizontal_t<int> cell, float height);
// A float cell: the actor's cell is the rounded one; height 0 for NaN.
std::shared_ptr<actor_callback_t> make_lift_callback(interface_t& stage, std::int32_t unit, float_pair cell,
                                                     float height);
// With `lean`, the figure leans one degree by where it stands on the
// screen; a heading that is a number becomes the actor's. Fixed-heading and
// hugged figures keep their rotation; `refresh` redraws at once.
std::shared_ptr<actor_callback_t> make_heading_callback(interface_t& stage, std::int32_t unit, bool lean, bool refresh,
                                                        float angle);
// The heading of a direction 0..7; a direction above 7 only leans.
std::shared_ptr<actor_callback_t> turn(interface_t& stage, std::int32_t unit, bool lean, bool refresh,
                                       std::int32_t direction);
// A fade toward `alpha` (held) or a show (toward 1, not held) on the
// actor's fader while the owner lives; nothing once the owner has gone.
std::shared_ptr<actor_callback_t> make_fade_callback(interface_t& stage, std::int32_t unit,
                                                     std::weak_ptr<const void> owner, fade_time_t time,
                                                     fade_time_t time_after, std::int32_t key, double alpha);
std::shared_ptr<actor_callback_t> make_show_callback(interface_t& stage, std::int32_t unit,
                                                     std::weak_ptr<const void> owner, fade_time_t time,
                                                     fade_time_t time_after, std::int32_t key);
// The scale toward the target over the time, or at once.
std::shared_ptr<actor_callback_t> make_scale_callback(interface_t& stage, std::int32_t unit, float target, double time);
// The token lives as long as the actor.
std::shared_ptr<actor_callback_t> hold(interface_t& stage, std::int32_t unit, std::shared_ptr<const void> token);
// The marker stays unrevealed while the owner lives.
std::shared_ptr<actor_callback_t> make_marker_hold_callback(interface_t& stage, std::int32_t unit,
                                                            std::weak_ptr<const void> owner);
// Ends the hug that carries the actor, when there is one.
std::shared_ptr<actor_callback_t> make_end_hug_callback(interface_t& stage, std::int32_t unit);
// The footer's text and HP gauge.
std::shared_ptr<actor_callback_t> footer_text(interface_t& stage, std::int32_t unit, std::u16string text);
std::shared_ptr<actor_callback_t> footer_hp(interface_t& stage, std::int32_t unit, double hp, double maximum,
                                            std::int32_t style);
// With two actors or more, every further one that exists follows the
// first.
std::shared_ptr<actor_block_callback_t> make_pair_callback(interface_t& stage, std::vector<std::int32_t> units);
// Removes the unit's actor from the stage.
std::shared_ptr<callback_t> erase_actor(interface_t& stage, std::int32_t unit);

// The cell's world point on the current floor; NaN for INT_MIN.
D3DXVECTOR3 cell_to_world_point(float_pair cell);

}  // namespace tobiro::Interface
