// The battle configuration table: typed tuning values addressed by small
// configuration ids, loaded from the "btConfig" document on the first lookup
// and kept until the game data is reset.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/config_value.h"

class tdx_value_t;

namespace tobiro::data {

namespace detail {
// The installed table, kept where the inline look-up reaches it.
struct config_view_t {
  const config_value_t* values = nullptr;
  std::uint32_t size = 0;
  bool installed = false;
};
extern config_view_t config_view;
const config_value_t* bt_config_load_and_get(std::int32_t id);
}  // namespace detail

// The value of an id, or null when the id is absent (negative, or past the
// end of the table). The first call loads and checks the document.
inline const config_value_t* bt_config_get(std::int32_t id)
{
  const detail::config_view_t& v = detail::config_view;
  if (!v.installed) return detail::bt_config_load_and_get(id);
  return static_cast<std::uint32_t>(id) < v.size ? v.values + id : nullptr;
}

// The usual read: the value through a typed reader, or the default when the
// id is absent or empty.
inline std::int32_t bt_config_int_or(std::int32_t id, std::int32_t def)
{
  const config_value_t* v = bt_config_get(id);
  return v ? v->as_int(def) : def;
}
inline float bt_config_float_or(std::int32_t id, float def)
{
  const config_value_t* v = bt_config_get(id);
  return v ? v->as_float(def) : def;
}
inline double bt_config_double_or(std::int32_t id, double def)
{
  const config_value_t* v = bt_config_get(id);
  return v ? v->as_double(def) : def;
}

// For values that size a loop or a table: the integer read, clamped into
// [lo, hi] so that a bad document cannot ask for absurd sizes.
std::int32_t bt_config_int_clamped(std::int32_t id, std::int32_t def, std::int32_t lo, std::int32_t hi);

// Converts a document root into the table; elements of other kinds stay
// empty and are logged. Throws when the root is not an array.
std::vector<config_value_t> bt_config_convert(const tdx_value_t& root);

// Logs every checker id that is absent or does not hold the checker value.
void bt_config_check(const std::vector<config_value_t>& table);

// Frees the table; the next lookup reads the document again.
void bt_config_reset();

// The reserved checker ids and the value each must hold.
inline constexpr std::int32_t bt_config_checker_ids[18] = {1,  5,  17, 18, 19, 20, 41, 44, 45,
                                                           46, 47, 48, 49, 50, 51, 78, 79, 80};
inline constexpr std::uint32_t bt_config_checker_value = 0x20261214u;

// The configuration ids the program reads. A "_first" id begins a family
// read in a loop; its stride is given beside it.

// The party: lists, gauges, levels and money.
inline constexpr std::int32_t config_inventory_capacity = 0;
inline constexpr std::int32_t config_new_game_mp_limit = 2;
inline constexpr std::int32_t config_tp_limit = 3;
inline constexpr std::int32_t config_tp_ceiling = 4;
inline constexpr std::int32_t config_player_level_cap = 6;
inline constexpr std::int32_t config_valet_level_cap = 7;
inline constexpr std::int32_t config_other_level_cap = 8;
inline constexpr std::int32_t config_money_cap = 9;
inline constexpr std::int32_t config_equipment_level_cap = 10;

// Prices: the refine curve up to the equipment level cap, the selling
// rates and the factor of each attribute an item carries.
inline constexpr std::int32_t config_top_level_price = 11;
inline constexpr std::int32_t config_price_multiplier = 12;
inline constexpr std::int32_t config_price_addend = 13;
inline constexpr std::int32_t config_equipment_price_rate = 14;
inline constexpr std::int32_t config_other_price_rate = 15;
inline constexpr std::int32_t config_attribute_value_factor = 16;

// Experience: the share of a side when the killer is of that side, the
// player's, the valets' and the reserve's shares otherwise, and the factor
// of kills inside a skill use.
inline constexpr std::int32_t config_experience_share_own_side = 21;
inline constexpr std::int32_t config_experience_share_player = 22;
inline constexpr std::int32_t config_experience_share_valet = 23;
inline constexpr std::int32_t config_experience_share_reserve = 24;
inline constexpr std::int32_t config_skill_kill_experience_factor = 25;

// Units in danger: the HP share of the pinch, the TP share of the TP
// mark, and an enemy's pinch share from its lowest to its highest level.
inline constexpr std::int32_t config_pinch_ratio = 26;
inline constexpr std::int32_t config_tp_mark_ratio = 27;
inline constexpr std::int32_t config_enemy_pinch_low = 28;
inline constexpr std::int32_t config_enemy_pinch_high = 29;

// Chances of the controller and the skill engine.
inline constexpr std::int32_t config_trap_avoidance_chance = 30;
inline constexpr std::int32_t config_stray_chance = 31;
inline constexpr std::int32_t config_confusion_chance = 32;
inline constexpr std::int32_t config_confusion_stay = 33;

// The repair estimate: the HP share above which it fails, and the curve of
// its chance (exponent, low and high end).
inline constexpr std::int32_t config_repair_ratio_limit = 34;
inline constexpr std::int32_t config_repair_chance_exponent = 35;
inline constexpr std::int32_t config_repair_chance_low = 36;
inline constexpr std::int32_t config_repair_chance_high = 37;

// The chance that a new item's kind is known, for individual and for
// stackable items.
inline constexpr std::int32_t config_individual_identify_chance = 38;
inline constexpr std::int32_t config_stackable_identify_chance = 39;

inline constexpr std::int32_t config_repeat_resist_chance = 40;
inline constexpr std::int32_t config_dp_percent_divisor = 42;
inline constexpr std::int32_t config_kotodama_chance = 43;
inline constexpr std::int32_t config_summon_points_factor = 52;

// Floor stages: their count, then one triple per stage: the elapsed turns
// it starts at, the miasma share and the points factor.
inline constexpr std::int32_t config_stage_count = 53;
inline constexpr std::int32_t config_stage_threshold_first = 54;
inline constexpr std::int32_t config_stage_miasma_first = 55;
inline constexpr std::int32_t config_stage_points_factor_first = 56;
inline constexpr std::int32_t config_stage_stride = 3;

// The damage computation.
inline constexpr std::int32_t config_death_chance = 63;
inline constexpr std::int32_t config_follow_up_death_factor = 64;
inline constexpr std::int32_t config_collision_ratio_player = 65;
inline constexpr std::int32_t config_collision_ratio_valet = 66;
inline constexpr std::int32_t config_collision_ratio_enemy = 67;
inline constexpr std::int32_t config_collision_ratio_boss = 68;
inline constexpr std::int32_t config_race_bonus = 69;

inline constexpr std::int32_t config_dp_drain = 70;
inline constexpr std::int32_t config_camp_effect_factor = 72;

// The radar: the corner zoom, the share of the screen a fitted map may
// fill and the largest fitted zoom.
inline constexpr std::int32_t config_radar_corner_zoom = 73;
inline constexpr std::int32_t config_radar_fit_share = 74;
inline constexpr std::int32_t config_radar_fit_limit = 75;

inline constexpr std::int32_t config_wide_appraisal_chance = 76;
inline constexpr std::int32_t config_default_model_scale = 77;
inline constexpr std::int32_t config_pop_scale = 82;
inline constexpr std::int32_t config_enemy_hiding_distance = 83;

// Floors: the chance step to the next floor, the chance of a marked enemy,
// the single room's bounds (width and height, least and most), the fixed
// floors' sizes and the enemies allowed per room.
inline constexpr std::int32_t config_floor_chance_step = 85;
inline constexpr std::int32_t config_marked_enemy_chance = 86;
inline constexpr std::int32_t config_room_width_min = 87;
inline constexpr std::int32_t config_room_height_min = 88;
inline constexpr std::int32_t config_room_width_max = 89;
inline constexpr std::int32_t config_room_height_max = 90;
inline constexpr std::int32_t config_paired_floor_width = 91;
inline constexpr std::int32_t config_paired_floor_height = 92;
inline constexpr std::int32_t config_fixed_room_width = 93;
inline constexpr std::int32_t config_fixed_room_height = 94;
inline constexpr std::int32_t config_enemies_per_room = 95;

inline constexpr std::int32_t config_sight_range = 96;
inline constexpr std::int32_t config_loot_chance = 97;

// The floor table's weight fix-up: which column, and its two caps.
inline constexpr std::int32_t config_floor_weight_column = 98;
inline constexpr std::int32_t config_floor_weight_cap_a = 99;
inline constexpr std::int32_t config_floor_weight_cap_b = 100;

// The level curve of a new equipment's attributes: the floor level and the
// value at its low and at its high end.
inline constexpr std::int32_t config_attribute_curve_low_floor = 102;
inline constexpr std::int32_t config_attribute_curve_low_value = 103;
inline constexpr std::int32_t config_attribute_curve_high_floor = 104;
inline constexpr std::int32_t config_attribute_curve_high_value = 105;

// Turn ends: starvation, the hunger step with its bonus and its threshold,
// natural regeneration, and the whole HP of the fractional accumulator.
inline constexpr std::int32_t config_starvation_rate = 107;
inline constexpr std::int32_t config_hunger_step = 108;
inline constexpr std::int32_t config_hunger_step_bonus = 109;
inline constexpr std::int32_t config_hunger_threshold = 111;
inline constexpr std::int32_t config_regeneration_base = 112;
inline constexpr std::int32_t config_regeneration_level_factor = 113;
inline constexpr std::int32_t config_regeneration_share = 114;
inline constexpr std::int32_t config_hp_fraction_unit = 115;

// The model scale of the friendly and of the hostile side's large forms.
inline constexpr std::int32_t config_friendly_form_scale = 117;
inline constexpr std::int32_t config_hostile_form_scale = 118;

inline constexpr std::int32_t config_level_offset = 119;
inline constexpr std::int32_t config_stat_scaling_factor = 121;

// The count chance: its base at a low and at a high level.
inline constexpr std::int32_t config_count_chance_low_level = 122;
inline constexpr std::int32_t config_count_chance_high_level = 123;
inline constexpr std::int32_t config_count_chance_low_base = 124;
inline constexpr std::int32_t config_count_chance_high_base = 125;

inline constexpr std::int32_t config_enemy_drop_chance = 127;

// The two weighted picks: pairs of a weight and, at the next id, a value.
inline constexpr std::int32_t config_first_pick_pairs = 128;
inline constexpr std::int32_t config_second_pick_pairs = 146;

inline constexpr std::int32_t config_critical_factor = 157;
inline constexpr std::int32_t config_critical_addend = 158;
inline constexpr std::int32_t config_special_volume = 161;

// The experience factors of the maze dungeons: ranks 1 and 2, and rank 3.
inline constexpr std::int32_t config_maze_experience_factor = 165;
inline constexpr std::int32_t config_deep_maze_experience_factor = 166;

inline constexpr std::int32_t config_sealed_ai_value = 180;

// A unit's reach: the least, that of whole-floor skills, the bonus and the
// fixed reach.
inline constexpr std::int32_t config_minimum_reach = 182;
inline constexpr std::int32_t config_whole_floor_reach = 183;
inline constexpr std::int32_t config_reach_bonus = 184;
inline constexpr std::int32_t config_fixed_reach = 185;

// Youkon and youriki: the player's youkon cap, a valet's youkon limit and
// the cost of each step; the repetitions of the reward roll; the youriki
// needed for rank r at id 197 + 2r, the rank cap, and the price of rank
// step r at id 198 + 2r.
inline constexpr std::int32_t config_youkon_cap = 187;
inline constexpr std::int32_t config_valet_youkon_limit = 188;
inline constexpr std::int32_t config_youkon_step_cost = 189;
inline constexpr std::int32_t config_reward_roll_repeats = 197;
inline constexpr std::int32_t config_youriki_needed_first = 197;
inline constexpr std::int32_t config_youriki_rank_cap = 198;
inline constexpr std::int32_t config_youriki_price_first = 198;
inline constexpr std::int32_t config_youriki_stride = 2;

// Pairs of a trap's unit id and its weight, up to the first pair without
// a unit.
inline constexpr std::int32_t config_trap_pairs_first = 206;

// The balloon's wanted alpha, one of two by a flag.
inline constexpr std::int32_t config_balloon_alpha_first = 225;

// Breakage: the chance, then the weights of one, two and three pieces.
inline constexpr std::int32_t config_break_chance = 228;
inline constexpr std::int32_t config_break_weights_first = 229;

inline constexpr std::int32_t config_hug_lift_time = 233;
inline constexpr std::int32_t config_hug_set_down_time = 234;

// Fixed floor sizes by the field record's flag bits 24 to 28: a width and
// a height per bit.
inline constexpr std::int32_t config_field_size_first = 237;
inline constexpr std::int32_t config_field_size_stride = 2;

}  // namespace tobiro::data
