// The steps of the instant commands that change one actor: each factory
// captures its values, and the step runs when the driver reaches the
// command and finds the unit's actor. Cells of INT_MIN and NaN world
// coordinates change nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/stage/actor_records.h"
#include "battle/stage/fade_time.h"
#include "battle/stage/warp.h"
#include "dungeon/grid.h"

namespace tobiro::Interface {

class command_chains_t;
class actor_callback_t;
class actor_block_callback_t;
class callback_t;
struct motion_entry_t;

// The actor's height; a NaN height changes nothing.
std::shared_ptr<actor_callback_t> make_offset_callback(command_chains_t& stage, std::int32_t unit, float height);
// The actor's cell and the world point of the cell at its current height.
std::shared_ptr<actor_callback_t> make_place_callback(command_chains_t& stage, std::int32_t unit,
                                                      horizontal_t<int> cell);
// The same at the given height (0 for NaN).
std::shared_ptr<actor_callback_t> make_place_height_callback(command_chains_t& stage, std::int32_t unit,
                                                             horizontal_t<int> cell, float height);
// A float cell: the actor's cell is the rounded one; height 0 for NaN.
std::shared_ptr<actor_callback_t> make_lift_callback(command_chains_t& stage, std::int32_t unit, float_pair cell,
                                                     float height);
// With `lean`, the figure leans one degree by where it stands on the
// screen; a heading that is a number becomes the actor's. Fixed-heading and
// hugged figures keep their rotation; `refresh` redraws at once.
std::shared_ptr<actor_callback_t> make_heading_callback(command_chains_t& stage, std::int32_t unit, bool lean,
                                                        bool refresh, float angle);
// The heading of a direction 0..7; a direction above 7 only leans.
std::shared_ptr<actor_callback_t> turn(command_chains_t& stage, std::int32_t unit, bool lean, bool refresh,
                                       std::int32_t direction);
// A fade toward `alpha` (held) or a show (toward 1, not held) on the
// actor's fader while the owner lives; nothing once the owner has gone.
std::shared_ptr<actor_callback_t> make_fade_callback(command_chains_t& stage, std::int32_t unit,
                                                     std::weak_ptr<const void> owner, fade_time_t time,
                                                     fade_time_t time_after, std::int32_t key, double alpha);
std::shared_ptr<actor_callback_t> make_show_callback(command_chains_t& stage, std::int32_t unit,
                                                     std::weak_ptr<const void> owner, fade_time_t time,
                                                     fade_time_t time_after, std::int32_t key);
// The scale toward the target over the time, or at once.
std::shared_ptr<actor_callback_t> make_scale_callback(command_chains_t& stage, std::int32_t unit, float target,
                                                      double time);
// While the owner lives, the figure plays motion `motion` (by its index in
// the motion table; the no-motion entry plays nothing) for at least
// `min_length` seconds, and the follow-up, when given, becomes the only
// object kept with the motion.
std::shared_ptr<actor_callback_t> make_motion_callback(command_chains_t& stage, std::int32_t unit, std::int32_t motion,
                                                       std::weak_ptr<const void> owner, double min_length,
                                                       std::shared_ptr<const void> follow_up);
// The same for a motion entry given outright, without an owner.
std::shared_ptr<actor_callback_t> make_motion_play_callback(command_chains_t& stage, std::int32_t unit,
                                                            const motion_entry_t& entry, double min_length,
                                                            std::shared_ptr<const void> follow_up);
// The actor is carried by the partner's actor (nothing when it already
// is); `at_once` skips the lift. The forced form always starts anew.
std::shared_ptr<actor_callback_t> make_begin_hug_callback(command_chains_t& stage, std::int32_t unit,
                                                          std::int32_t partner, bool at_once);
std::shared_ptr<actor_callback_t> make_force_hug_callback(command_chains_t& stage, std::int32_t unit,
                                                          std::int32_t partner);
// The condition icons and the auras that go with the conditions.
std::shared_ptr<actor_callback_t> make_conditions_callback(command_chains_t& stage, std::int32_t unit,
                                                           std::vector<std::int32_t> icons,
                                                           std::vector<aura_spec_t> aura_list);
// The figure takes the mark's form: its kind at the product of the two
// scale factors, as opaque as before, and its marker kind.
std::shared_ptr<actor_callback_t> make_manpu_aura_callback(command_chains_t& stage, std::int32_t unit,
                                                           const emotion_mark_t& mark);
// One aura kind on (with its parameters) or off.
std::shared_ptr<actor_callback_t> make_aura_callback(command_chains_t& stage, std::int32_t unit, aura_spec_t spec,
                                                     bool on);
// The connected actors stop following (flag value 1) or looking (value 2)
// while the owner lives.
std::shared_ptr<actor_callback_t> make_bogey_callback(command_chains_t& stage, std::int32_t unit,
                                                      std::weak_ptr<const void> owner, std::uint32_t flags);
// Opacity toward `to` over fade_in, held until total - fade_out, then back.
std::shared_ptr<actor_callback_t> make_alpha_callback(command_chains_t& stage, std::int32_t unit, double to,
                                                      double total, double fade_in, double fade_out);
// The token lives as long as the actor.
std::shared_ptr<actor_callback_t> hold(command_chains_t& stage, std::int32_t unit, std::shared_ptr<const void> token);
// The actor counts as moving while the owner lives (a flight's token: the
// camera leads the figure from the throw's start until it has landed). The
// command does not keep the owner alive; an owner already gone is not kept.
std::shared_ptr<actor_callback_t> make_hold_weak_callback(command_chains_t& stage, std::int32_t unit,
                                                          std::weak_ptr<const void> token);
// The marker stays unrevealed while the owner lives.
std::shared_ptr<actor_callback_t> make_marker_hold_callback(command_chains_t& stage, std::int32_t unit,
                                                            std::weak_ptr<const void> owner);
// Ends the hug that carries the actor, when there is one.
std::shared_ptr<actor_callback_t> make_end_hug_callback(command_chains_t& stage, std::int32_t unit);
// The footer's text and HP gauge.
std::shared_ptr<actor_callback_t> footer_text(command_chains_t& stage, std::int32_t unit, std::u16string text);
std::shared_ptr<actor_callback_t> footer_hp(command_chains_t& stage, std::int32_t unit, double hp, double maximum,
                                            std::int32_t style);
// With two actors or more, every further one that exists follows the
// first.
std::shared_ptr<actor_block_callback_t> make_pair_callback(command_chains_t& stage, std::vector<std::int32_t> units);
// Every actor's marker is watched exactly when its unit is in the set, and
// is re-applied.
std::shared_ptr<callback_t> make_marker_set_callback(command_chains_t& stage, std::set<std::int32_t> units);
// While set, watched markers stay unrevealed.
std::shared_ptr<callback_t> make_marker_blind_callback(command_chains_t& stage, bool blind);
// Re-applies every actor's marker, then what the marker mode shows of the
// floor (`reveal` maps the floor even when the mode does not).
std::shared_ptr<callback_t> make_marker_refresh_callback(command_chains_t& stage, bool reveal);
// Removes the unit's actor from the stage.
std::shared_ptr<callback_t> erase_actor(command_chains_t& stage, std::int32_t unit);

// The cell's world point on the current floor; NaN for INT_MIN.
D3DXVECTOR3 cell_to_world_point(float_pair cell);

}  // namespace tobiro::Interface
