// Fixed-width little-endian records of the skill, passive, condition, master
// and deviltry tables, used in place inside the loaded table files.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tobiro::info {

static_assert(std::endian::native == std::endian::little, "table records are read in place as little-endian data");

// One effect of a skill ("btSkill"); a skill is all records of one id.
struct skillinf_t {
  std::int32_t skill_id;
  std::int16_t reserved04;
  std::int16_t rank;
  std::int32_t reserved08;
  std::int32_t linked_id;
  std::int32_t reserved16;
  std::int32_t reserved20;
  std::int32_t order;  // file position, written at load
  std::int32_t effect_kind;
  std::int32_t first_param;
  std::int32_t int_params[4];  // INT32_MIN: unset
  float real_params[4];        // NaN: unset
  std::int32_t reserved68;
  std::int32_t target_filter;  // low byte: the target filter
  std::uint8_t reserved76[4];  // byte 78 is read by the AI and the menus
  std::uint8_t flags80;        // bit 5: listed after the others in deviltry lists
  std::uint8_t flags81;
  std::uint8_t flags82;
  std::uint8_t reserved83;
  std::uint8_t flags84;  // bit 5: a record the program built itself
  std::uint8_t reserved85[3];

  std::int32_t key() const { return skill_id; }
};
static_assert(sizeof(skillinf_t) == 88);
static_assert(offsetof(skillinf_t, rank) == 6);
static_assert(offsetof(skillinf_t, linked_id) == 12);
static_assert(offsetof(skillinf_t, order) == 24);
static_assert(offsetof(skillinf_t, effect_kind) == 28);
static_assert(offsetof(skillinf_t, first_param) == 32);
static_assert(offsetof(skillinf_t, int_params) == 36);
static_assert(offsetof(skillinf_t, real_params) == 52);
static_assert(offsetof(skillinf_t, target_filter) == 72);
static_assert(offsetof(skillinf_t, flags80) == 80);
static_assert(offsetof(skillinf_t, flags84) == 84);

inline constexpr std::int32_t skill_param_unset = INT32_MIN;
inline constexpr std::uint32_t skill_real_unset_bits = 0x7FC00000u;

// An effect record the skill engine adds on its own: everything zero but the
// kind, the unset parameters and the built-by-program flag.
inline skillinf_t make_program_skill_record(std::int32_t effect_kind)
{
  skillinf_t r{};
  r.effect_kind = effect_kind;
  for (auto& p : r.int_params) p = skill_param_unset;
  for (auto& p : r.real_params) p = std::bit_cast<float>(skill_real_unset_bits);
  r.flags84 = 0x20;
  return r;
}

// One passive entry ("btPassive"); a passive is all records of one id.
struct passiveinf_t {
  std::int32_t id;
  std::int32_t variant;
  std::int32_t partner_id;
  std::int32_t kind;
  std::int32_t target1;
  std::int32_t target2;
  std::int32_t target3;
  std::int32_t skill_id;  // pair passives: the skill they open
  float addend;
  float factor;
  float turn_factor;
  std::uint8_t flags;  // bit 0 refreshable, bit 1 other owner, bit 2 partner absent
  std::uint8_t padding45[3];

  std::int32_t key() const { return id; }
};
static_assert(sizeof(passiveinf_t) == 48);
static_assert(offsetof(passiveinf_t, kind) == 12);
static_assert(offsetof(passiveinf_t, target1) == 16);
static_assert(offsetof(passiveinf_t, addend) == 32);
static_assert(offsetof(passiveinf_t, turn_factor) == 40);
static_assert(offsetof(passiveinf_t, flags) == 44);

// The passive record every party member carries.
inline constexpr std::int32_t common_member_passive = 0x2C000001;

// The passive records of the youkon lines: line l at level k is this base
// + l * 0x100 + k.
inline constexpr std::int32_t youkon_passive_base = 0x2C010000;

// Passive ids: the kinds of the passive table the rules test a unit for.
inline constexpr std::int32_t passive_stat_bonus = 1;
inline constexpr std::int32_t passive_inflicted = 2;
inline constexpr std::int32_t passive_resists = 3;
inline constexpr std::int32_t passive_element_power = 4;
inline constexpr std::int32_t passive_element_ward = 5;
inline constexpr std::int32_t passive_skill_side = 6;
inline constexpr std::int32_t passive_target_side = 7;
inline constexpr std::int32_t passive_damage_dealt = 8;
inline constexpr std::int32_t passive_damage_taken = 9;
inline constexpr std::int32_t passive_hunger_step = 10;
inline constexpr std::int32_t passive_theft_guard = 12;
inline constexpr std::int32_t passive_trap_modifier = 13;
inline constexpr std::int32_t passive_traps = 14;
inline constexpr std::int32_t passive_experience_factor = 15;
inline constexpr std::int32_t passive_target_mask = 16;
inline constexpr std::int32_t passive_drain_hp = 19;
inline constexpr std::int32_t passive_death = 20;
inline constexpr std::int32_t passive_critical = 21;
inline constexpr std::int32_t passive_turn_hp_absolute = 22;
inline constexpr std::int32_t passive_turn_hp_fraction = 23;
inline constexpr std::int32_t passive_no_regeneration = 24;
inline constexpr std::int32_t passive_use_restriction = 25;
inline constexpr std::int32_t passive_confused = 26;
inline constexpr std::int32_t passive_hasted = 27;
inline constexpr std::int32_t passive_slowed = 28;
inline constexpr std::int32_t passive_unlimited_sight = 29;
inline constexpr std::int32_t passive_odd_race = 30;
inline constexpr std::int32_t passive_kind_resist = 31;
inline constexpr std::int32_t passive_shown_conditions = 32;
inline constexpr std::int32_t passive_repel = 36;
inline constexpr std::int32_t passive_power = 37;
inline constexpr std::int32_t passive_minimum_immune = 38;
// Swaps which of a skill record's two forbidding bits applies.
inline constexpr std::int32_t passive_swapped_bans = 40;
// The units a new enemy may summon, whose puppets it loads ahead.
inline constexpr std::int32_t passive_summons = 41;
inline constexpr std::int32_t passive_deflected = 43;
inline constexpr std::int32_t passive_element_resist = 44;
inline constexpr std::int32_t passive_repair_turned = 45;
inline constexpr std::int32_t passive_retaliate = 46;
inline constexpr std::int32_t passive_reinforce = 48;
inline constexpr std::int32_t passive_split = 49;
inline constexpr std::int32_t passive_stays_near = 52;
inline constexpr std::int32_t passive_drain_tp = 53;
// Blocks the unit's uses, more so while it is slowed or bound.
inline constexpr std::int32_t passive_condition_block = 54;
inline constexpr std::int32_t passive_cure = 55;
inline constexpr std::int32_t passive_condition_speed = 56;
inline constexpr std::int32_t passive_race_slayer = 57;
inline constexpr std::int32_t passive_equipment_attack = 58;
inline constexpr std::int32_t passive_equipment_area = 59;
// Taken from every party member's items into the player's passives.
inline constexpr std::int32_t passive_party_power = 61;
inline constexpr std::int32_t passive_self_inflicted = 62;
inline constexpr std::int32_t passive_condition_power = 63;
inline constexpr std::int32_t passive_sight_range = 65;
inline constexpr std::int32_t passive_weapon_immunity = 67;
inline constexpr std::int32_t passive_no_tp_cost = 68;
inline constexpr std::int32_t passive_trap_guard = 70;
inline constexpr std::int32_t passive_race_death = 71;
inline constexpr std::int32_t passive_condition_guard = 72;
inline constexpr std::int32_t passive_release = 73;
inline constexpr std::int32_t passive_hug_attack = 74;
inline constexpr std::int32_t passive_held_pair = 75;
inline constexpr std::int32_t passive_poison_blocked = 76;
inline constexpr std::int32_t passive_greedy = 78;
inline constexpr std::int32_t passive_tri = 79;
inline constexpr std::int32_t passive_death_guard = 80;
inline constexpr std::int32_t passive_transform = 81;
inline constexpr std::int32_t passive_no_healing = 82;
inline constexpr std::int32_t passive_critical_cap = 83;
inline constexpr std::int32_t passive_assumed_form = 84;
// Enemies with this passive stay unmarked.
inline constexpr std::int32_t passive_unrevealed = 85;
inline constexpr std::int32_t passive_range_volume = 86;
inline constexpr std::int32_t passive_seal_by_condition = 87;
inline constexpr std::int32_t passive_physical_taken = 88;
inline constexpr std::int32_t passive_magical_taken = 89;
inline constexpr std::int32_t passive_counter = 90;
inline constexpr std::int32_t passive_lurking = 91;
inline constexpr std::int32_t passive_regeneration = 92;
inline constexpr std::int32_t passive_special_first = 93;
// The unit attacks with the skill its entries name.
inline constexpr std::int32_t passive_attack_skill = 94;
inline constexpr std::int32_t passive_shown_values = 95;
inline constexpr std::int32_t passive_physical_dealt = 96;
inline constexpr std::int32_t passive_magical_dealt = 97;
inline constexpr std::int32_t passive_opening_skill = 98;
inline constexpr std::int32_t passive_self_chance = 99;
inline constexpr std::int32_t passive_chance_factor = 100;
inline constexpr std::int32_t passive_warded = 101;
inline constexpr std::int32_t passive_skill_rate = 103;
inline constexpr std::int32_t passive_skill_area = 104;
inline constexpr std::int32_t passive_evade = 105;
inline constexpr std::int32_t passive_skill_range = 106;
inline constexpr std::int32_t passive_curse_ward = 107;
inline constexpr std::int32_t passive_item_growth = 110;
inline constexpr std::int32_t passive_extra_turns = 111;
inline constexpr std::int32_t passive_motion_swap = 112;
inline constexpr std::int32_t passive_bad_conditions = 114;
inline constexpr std::int32_t passive_repair_bonus = 115;
inline constexpr std::int32_t passive_required_all = 116;
inline constexpr std::int32_t passive_seal_outside_hp = 117;
inline constexpr std::int32_t passive_aura_pair = 119;
inline constexpr std::int32_t passive_hug_conditions = 120;
inline constexpr std::int32_t passive_listed_targets = 121;
inline constexpr std::int32_t passive_seal_by_chance = 122;
inline constexpr std::int32_t passive_skill_substitutes = 123;
inline constexpr std::int32_t passive_poison_heals = 124;
inline constexpr std::int32_t passive_defeat_conditions = 125;
inline constexpr std::int32_t passive_follow_up = 127;
inline constexpr std::int32_t passive_stronger_items = 128;
inline constexpr std::int32_t passive_item_critical = 129;
inline constexpr std::int32_t passive_required_any = 130;
// The unit is left out of the chain's listings and darkens the floor.
inline constexpr std::int32_t passive_darkness = 131;
inline constexpr std::int32_t passive_wide_search = 132;
inline constexpr std::int32_t passive_counts_as_flagged = 134;
inline constexpr std::int32_t passive_lasting_conditions = 135;
inline constexpr std::int32_t passive_unmovable = 136;
inline constexpr std::int32_t passive_warding_chance = 137;
inline constexpr std::int32_t passive_evades_use = 139;
inline constexpr std::int32_t passive_counter_skills = 140;
inline constexpr std::int32_t passive_once_only_skills = 141;
inline constexpr std::int32_t passive_keeps_tp = 142;
// The unit's description lists the trait text each entry names.
inline constexpr std::int32_t passive_trait_text = 138;
inline constexpr std::int32_t passive_appraises_kinds = 143;
inline constexpr std::int32_t passive_appraises_taken = 144;
inline constexpr std::int32_t passive_hungry_trigger = 147;
inline constexpr std::int32_t passive_pinch_trigger = 148;
inline constexpr std::int32_t passive_bad_trigger = 149;
inline constexpr std::int32_t passive_support = 150;
inline constexpr std::int32_t passive_damage_trigger = 151;
// Run when a unit saw the player anew, and when the player saw a unit anew.
inline constexpr std::int32_t passive_seen_anew = 152;
inline constexpr std::int32_t passive_sees_anew = 153;
inline constexpr std::int32_t passive_cover = 154;
inline constexpr std::int32_t passive_survives = 155;
// A player with this passive walks with the bogey of the other player.
inline constexpr std::int32_t passive_calls_partner = 156;
inline constexpr std::int32_t passive_side_step = 157;
inline constexpr std::int32_t passive_back_step = 158;
inline constexpr std::int32_t passive_small_scale = 159;
inline constexpr std::int32_t passive_no_skills = 161;
inline constexpr std::int32_t passive_seal_by_reserve = 162;
inline constexpr std::int32_t passive_target_points = 164;
inline constexpr std::int32_t passive_seal_by_condition_absent = 165;
inline constexpr std::int32_t passive_luring = 166;
inline constexpr std::int32_t passive_motion_reswap = 169;
inline constexpr std::int32_t passive_mp_out_trigger = 170;

#pragma pack(push, 1)
// One condition ("btCondition"); packed, 54 bytes in the file.
struct conditioninf_t {
  std::int32_t id;
  std::int32_t removed[3];  // conditions removed when this one is added; 0: none
  std::int32_t value;       // also the first replacement given to a warding target's user
  std::int32_t replacement2;
  // (minimum, maximum) for level L and kind class k at 2 * (3 * L + k);
  // 32767: unlimited.
  std::int16_t durations[12];
  std::int8_t same_side_bonus;
  std::int8_t other_side_bonus;
  std::uint8_t flags1;  // 0x02 kept into battle, 0x04 not transferred on request,
                        // 0x20 does not run down, 0x40 transferable
  std::uint8_t flags2;  // 0x01 hostile
  std::uint8_t flags3;  // 0x04 held while the advance's holder flag is set
  std::uint8_t reserved53;

  std::int32_t key() const { return id; }
};
#pragma pack(pop)
static_assert(sizeof(conditioninf_t) == 54);
static_assert(alignof(conditioninf_t) == 1);
static_assert(offsetof(conditioninf_t, value) == 16);
static_assert(offsetof(conditioninf_t, durations) == 24);
static_assert(offsetof(conditioninf_t, same_side_bonus) == 48);
static_assert(offsetof(conditioninf_t, flags1) == 50);
static_assert(offsetof(conditioninf_t, flags2) == 51);
static_assert(offsetof(conditioninf_t, flags3) == 52);

// Condition ids the rules and the presentation both treat apart.
// The unit's sight is thrown off: it faces a random way when the condition
// comes and does not turn to face enemies by itself.
inline constexpr std::int32_t condition_sight = 0x24000006;
// The unit holds another beside itself (a hold between units).
inline constexpr std::int32_t condition_hold = 0x24000007;

// A skill that a master teaches within a level window (or by rank).
struct skill_entry_t {
  std::int32_t skill_id;    // 0: empty entry
  std::int16_t low_level;   // inclusive; 32767: taken by rank only
  std::int16_t high_level;  // exclusive; the rank bound when low is 32767
  float factor;
};
static_assert(sizeof(skill_entry_t) == 12);
static_assert(offsetof(skill_entry_t, low_level) == 4);
static_assert(offsetof(skill_entry_t, high_level) == 6);
static_assert(offsetof(skill_entry_t, factor) == 8);

inline constexpr std::int16_t skill_level_open = 32767;

// The skills a unit can learn ("btMaster"), keyed by the unit id.
struct masterinf_t {
  std::int32_t id;
  std::uint8_t reserved04[4];
  skill_entry_t entries[10];

  std::int32_t key() const { return id; }
};
static_assert(sizeof(masterinf_t) == 128);
static_assert(offsetof(masterinf_t, entries) == 8);

// A deviltry skill ("btDeviltry"); the embedded entry is filled on first use.
struct deviltryinf_t {
  std::int32_t skill_id;
  std::uint16_t reserved04;
  std::uint16_t required_level;
  std::uint16_t check_flag;
  std::uint16_t least_position;
  std::int32_t marker;  // non-zero until the embedded entry is filled
  skill_entry_t entry;

  std::int32_t key() const { return skill_id; }
};
static_assert(sizeof(deviltryinf_t) == 28);
static_assert(offsetof(deviltryinf_t, required_level) == 6);
static_assert(offsetof(deviltryinf_t, check_flag) == 8);
static_assert(offsetof(deviltryinf_t, least_position) == 10);
static_assert(offsetof(deviltryinf_t, marker) == 12);
static_assert(offsetof(deviltryinf_t, entry) == 16);

}  // namespace tobiro::info
