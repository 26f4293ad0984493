// The tables a battle reads, written once per test program into its data
// folder: floors of every kind, their room and field records, units and
// floor objects, the battle texts and the configuration values of the floor
// loads and stage warnings.
#pragma once

#include <cstring>
#include <vector>

#include "dungeon/room_records.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace battle_kit {

// Floor ids of the world, one per case the floor loads tell apart.
inline constexpr int floor_plain = 1;      // kind 0, generated from room record 1
inline constexpr int floor_fixed = 2;      // kind 0 with bit 29: 12 × 10, no population
inline constexpr int floor_pair_2527 = 3;  // kind 3 kept, field bits 25 and 27
inline constexpr int floor_pair_25 = 4;    // kind 3 kept, field bit 25
inline constexpr int floor_pair_24 = 5;    // kind 3 kept, field bit 24 without its sizes
inline constexpr int floor_numbered = 6;   // kind 0, numbered name with "%" and "$", flag word bit 10
inline constexpr int floor_pair_2 = 7;     // kind 2
inline constexpr int floor_interlude = 9;  // kind 4
inline constexpr int floor_snow = 10;      // kind 0 on a snowy field whose rooms are 6 × 4
inline constexpr int floor_last = 12;      // kind 5

inline constexpr int serial_cave = 0x25000001;
inline constexpr int serial_hall = 0x25000002;

// Unit records.
inline constexpr int race_player = 10;
inline constexpr int race_valet = 20;
inline constexpr int race_enemy = 500;
inline constexpr int race_big = 501;      // three cells wide
inline constexpr int race_marked = 507;   // its cell is marked
inline constexpr int race_swapped = 508;  // a substitute becomes race_enemy
inline constexpr int race_greeter = 511;  // greets as it enters, like race_actor
inline constexpr int trap_counted = 600;
inline constexpr int trap_plain = 601;
inline constexpr int trap_deciding = 602;  // record type 2: its code decides the way out
inline constexpr int trap_type_12 = 603;
inline constexpr int object_type_2 = 604;
inline constexpr int lower_stone = 1015;
inline constexpr int lower_stone_b = 1016;
inline constexpr int item_herb = 700;
inline constexpr int race_fighter = 502;  // coefficients 300, 10, 20, 30, with a master record
inline constexpr int race_object = 503;   // the object flag
inline constexpr int race_double = 504;   // two cells wide
inline constexpr int race_actor = 505;    // acts by its own record
inline constexpr int race_hollow = 506;   // coefficients all zero

// Skills by the range they name (btSkill byte 12).
// Skills of the engine's tests, both announced by name, moving with the
// plain use motion.
inline constexpr int skill_twin_cut = 0x22000780;  // acts twice; MP 3, TP 2
inline constexpr int skill_lone_cut = 0x22000781;  // MP 3
// Five attacks on every unit on the floor (0x220000F0, any side).
inline constexpr int skill_five_strikes = 0x22000790;
// The user waits off the field for two turns under key 0x5252; the other
// use calls it back.
inline constexpr int skill_step_aside = 0x220007B0;
inline constexpr int skill_call_back = 0x220007B1;
// Passive owners of the engine's tests.
inline constexpr int evades_uses = 1500;  // kind 139
inline constexpr int counters = 1501;     // kind 90, always
inline constexpr int no_tp_cost = 1502;   // kind 68
// A counter skill that its user turns on itself (byte 84 bit 4 only).
inline constexpr int skill_on_itself = 0x22000660;
// Its table row is only the step request that follows the test's own
// record of this id.
inline constexpr int skill_then_step = 0x22000661;
inline constexpr int skill_far = 0x22000101;         // 0x220000F7: anywhere on the floor
inline constexpr int skill_own_attack = 0x22000102;  // 0x22FFFFFF: the unit's attack
inline constexpr int skill_near = 0x22000103;        // range_near
inline constexpr int skill_side_0 = 0x22000104;      // range_long, side type 0
inline constexpr int skill_long_line = 0x22000105;   // range_long, the eight lines only
// Skills of the rules' tests; their ranges are the tests' own.
inline constexpr int skill_by_attack = 0x22000300;    // 0x22FFFFFF, any side
inline constexpr int skill_whole_floor = 0x22000301;  // 0x220000F0, any side
inline constexpr int skill_but_own = 0x22000302;      // 0x220000F5, any side
inline constexpr int skill_ranged = 0x22000303;       // range_test, any side
inline constexpr int skill_at_enemies = 0x22000305;   // range_test, enemies
inline constexpr int skill_weighted = 0x22000306;     // kind 92: 1, 0, unset, 3
inline constexpr int skill_slot_a = 0x22000307;
inline constexpr int skill_slot_b = 0x22000308;
inline constexpr int skill_slot_d = 0x22000309;
inline constexpr int range_test = 0x22000310;
inline constexpr int skill_widened_by_equipment = 0x2200030A;  // range_test, any side, byte 84 bit 7
inline constexpr int range_by_passive = 0x22000311;
inline constexpr int area_by_passive = 0x22000312;
// Passive owners of the rules' tests: kind 150 fires skills.
inline constexpr int trigger_kind = 150;
inline constexpr int triggers_weighted = 1020;
inline constexpr int trigger_silenced = 1021;  // byte 44 bit 2
inline constexpr int triggers_three = 1022;    // skill slots a, b, d
inline constexpr int passive_106 = 1023;       // skill_ranged: range_by_passive, full range
inline constexpr int passive_104 = 1024;       // skill_ranged: area_by_passive
// Evasive steps and the unit choice of the rules' second tests.
inline constexpr int race_passer = 590;  // passes units whose record lets them be passed
// A computer-controlled race with two attacks of range 0x22000390, each
// at a usage rate of 100.
inline constexpr int race_chooser = 580;
// Chooses among twelve skills: ten of its own and two its passives bring.
inline constexpr int race_captain = 582;
inline constexpr int skill_chooser_a = 0x22000640;
inline constexpr int skill_chooser_b = 0x22000641;
// Tried first by a boss and never rolled (byte 78 bit 0).
inline constexpr int skill_chooser_priority = 0x22000642;
// Has follow-up skills (byte 80 bit 1).
inline constexpr int skill_chooser_follow_up = 0x22000643;
// Has follow-up skills and names skill_chooser_b as its alternative.
inline constexpr int skill_chooser_followed = 0x22000662;
// Passive 123: the chooser's two skills give way to skill_chooser_followed.
inline constexpr int chooser_followed = 1181;
// Inflict a condition that units of record 126 resist fully, and one they
// do not.
inline constexpr int skill_inflict_resisted = 0x22000644;
inline constexpr int skill_inflict_unresisted = 0x22000645;
// Units of the resist family of tens digit 2.
inline constexpr int race_family_user = 121;
inline constexpr int race_family_resister = 126;
inline constexpr int side_step_half = 1157;        // rates 0.5 and 0.25
inline constexpr int back_step_sure = 1158;        // rate 1.0, not from a stunned unit
inline constexpr int side_step_sure = 1159;        // rate 1.0
inline constexpr int unit_choice_ranges = 1184;    // ids 500-502, and an empty range
inline constexpr int unit_choice_every_id = 1185;  // every id an integer can hold
// Movement conditions of the step tests.
inline constexpr int confused_steps = 1126;   // kind 26
inline constexpr int deflected_steps = 1143;  // kind 43
inline constexpr int luring_steps = 1166;     // kind 166
// Passive owners of the permission, experience and defeat tests.
inline constexpr int restrict_categories = 1030;        // passive 25: categories A, B and C
inline constexpr int restrict_kind_1_and_items = 1031;  // passive 25: kind 1 and the three item kinds
inline constexpr int passive_40 = 1032;
inline constexpr int gated_sums = 1033;          // kind 160: 1 always, 2 with 0x24000005, 4 without it
inline constexpr int passive_hp_100 = 1034;      // maximum HP +100
inline constexpr int grants_on_defeat = 1035;    // passive 125: 0x24000005 and 0x24000015 to race 502
inline constexpr int leaves_a_record = 1036;     // passive 134: a departing valet can be brought back
inline constexpr int experience_doubled = 1037;  // passive 15: factors 1.5 and 0.5
// Passive 59: range 0x22000321 around the aim with any equipment, range
// 0x22000322 only with weapon 700.
inline constexpr int equipment_area = 1038;
// Passive 135: condition 0x24000008, and an id without a condition record.
inline constexpr int level_conditions = 1039;
inline constexpr int passive_follow_up_self = 1127;  // passive 127: skill 0x22000010 used on the unit itself
inline constexpr int passive_seen_anew = 1152;       // passive 0x98: skill 0x22000010, always
inline constexpr int passive_sees_anew = 1153;       // passive 0x99: skill 0x22000010, always
inline constexpr int passive_marked_attack = 1295;   // passive 94: the attack is 0x22000030, of the attack style
inline constexpr int passive_27_two = 1025;          // passive 27 of value 2: the unit's pace is slowed
// Deviltry skills of the DP tests, by their DP cost; the gauge holds 60.
inline constexpr int deviltry_30 = 0x22000410;
inline constexpr int deviltry_60 = 0x22000411;
// Defeated units worth 10 experience; the second halves it once.
inline constexpr int race_worth_10 = 512;
inline constexpr int race_worth_10_halved = 513;
// Races of the enemy fills: two forms (x0 and x3), a two-form race without
// its forms, a boss race counted in groups of ten, grouped valets.
inline constexpr int race_two_forms = 521;
inline constexpr int race_two_forms_base = 520;
inline constexpr int race_two_forms_alternate = 523;
inline constexpr int race_lone_form = 531;
inline constexpr int race_grouped_boss = 541;
inline constexpr int race_kept_word = 550;  // its common kotodama draw is taken back
inline constexpr int race_summoner = 514;   // passive 41 names races 501, 20 and 502
// Passive 84: forms 520-523 at chance 0.25 and 531 at 1.0; the second
// never takes a form.
inline constexpr int race_shifter = 515;
inline constexpr int race_shy_shifter = 516;
// A party member whose passive 110 turns item_sprout into item_bloom and
// grows item_seed by -50 up to 100.
inline constexpr int member_grower = 1110;
inline constexpr int item_sprout = 103809025;
inline constexpr int item_bloom = 103809026;
inline constexpr int item_seed = 103809027;
inline constexpr int stop_1013 = 1013;  // cave floors allow both
inline constexpr int stop_1014 = 1014;
// Items of the drop tables: weapons of the party members 10, 20 and 30,
// protection, an accessory; the plain table's and the difficulty tables'.
inline constexpr int weapon_of_10 = 0x02000011;
inline constexpr int weapon_of_20 = 0x02000021;
inline constexpr int weapon_of_30 = 0x02000031;
inline constexpr int protection_a = 0x03000021;  // normal table, kind 3 only
inline constexpr int protection_b = 0x03000022;  // normal table, kind 0; kind-3 table
inline constexpr int protection_c = 0x03000023;  // kind-3 table
inline constexpr int protection_d = 0x03000024;  // normal table at chance 0, kind 3; kind-3 table
inline constexpr int accessory = 0x04000011;
inline constexpr int range_near = 0x22000201;
inline constexpr int range_long = 0x22000202;

inline fixture::tv_array config_values()
{
  // 237, 238, 241 and 242 stay empty (their load logs them): a field bit
  // whose sizes are absent keeps the size so far.
  fixture::tv_array v(245, fixture::tv(0));
  for (int id : {237, 238, 241, 242}) v[std::size_t(id)] = fixture::tv();
  // The units' tuning values keep their defaults.
  for (int id : {3, 4, 6, 26, 115, 121}) v[std::size_t(id)] = fixture::tv();
  fixture::set_config_checks(v);
  // Points: the summon factor and the first floor stage's.
  v[52] = fixture::tv(2.0);
  v[56] = fixture::tv(1.5);
  // The enemies' pinch ratio runs from 0.1 at level 1 to 0.4 at level 100.
  v[28] = fixture::tv(0.1);
  v[29] = fixture::tv(0.4);
  v[53] = fixture::tv(3);
  v[54] = fixture::tv(10);
  v[57] = fixture::tv(20);
  v[60] = fixture::tv(30);
  v[85] = fixture::tv(0.0);
  // A common enemy's kotodama chance; the call gate's enemies per room.
  v[43] = fixture::tv(0.5);
  v[95] = fixture::tv(1.0);
  // The mutant chance is 1 / 1^(n + 1): a reserved mutant always comes.
  // The party holds up to 999 youkon.
  v[187] = fixture::tv(999);
  // One youriki rank: a race gives youriki up to five times.
  v[198] = fixture::tv(1);
  v[199] = fixture::tv(5);
  v[122] = fixture::tv(1);
  v[123] = fixture::tv(55);
  v[124] = fixture::tv(1.0);
  v[125] = fixture::tv(1.0);
  v[87] = fixture::tv(12);
  v[88] = fixture::tv(9);
  v[89] = fixture::tv(12);
  v[90] = fixture::tv(9);
  v[91] = fixture::tv(7);
  v[92] = fixture::tv(6);
  v[239] = fixture::tv(11);
  v[240] = fixture::tv(10);
  v[243] = fixture::tv(13);
  v[244] = fixture::tv(12);
  // Reach: the base, anywhere on the floor, the bonus and the fixed reach.
  v[182] = fixture::tv(3);
  v[183] = fixture::tv(12);
  v[184] = fixture::tv(2);
  v[185] = fixture::tv(25);
  return v;
}

inline std::vector<std::uint8_t> config_document() { return fixture::document(fixture::tv(config_values())); }

template <class Record>
std::vector<std::uint8_t> raw_table(const std::vector<Record>& records)
{
  std::vector<std::uint8_t> bytes(16 + records.size() * sizeof(Record));
  const std::uint32_t header[4] = {0x31444C46u, std::uint32_t(bytes.size()), std::uint32_t(sizeof(Record)),
                                   std::uint32_t(records.size())};
  std::memcpy(bytes.data(), header, sizeof header);
  if (!records.empty()) std::memcpy(bytes.data() + 16, records.data(), records.size() * sizeof(Record));
  return bytes;
}

inline tobiro::stratum::fieldinf_t field(const char* name, std::uint32_t terrain, std::uint32_t flags,
                                         double rain = 0.0, float snow = 0.0f, std::int32_t room_x = 0,
                                         std::int32_t room_z = 0)
{
  tobiro::stratum::fieldinf_t f;
  std::strncpy(f.name, name, sizeof f.name);
  f.terrain = terrain;
  f.flags = flags;
  f.parameter = rain;
  std::memcpy(&f.parameter2, &snow, sizeof snow);
  std::memcpy(f.parameters, &room_x, 4);
  std::memcpy(f.parameters + 4, &room_z, 4);
  return f;
}

inline void install_battle_world()
{
  static const bool installed = [] {
    fixture::write_data_file("btConfig", config_document());
    fixture::write_table("btFloorDorvani", "floor", R"([
      {"id": -2147483648, "weights": [10, 20, 30]},
      {"id": 1, "floor_level": 2, "serial": 620756993, "floor_no": 1, "generation_word": 1, "terrain_name": "cave", "weights": [0.5, 0, 1.5],
       "item_counts": [1, 1, 0, 0, 3, 3], "spirit_chances": [50, 100], "youkon_amounts": [2, 5]},
      {"id": 2, "floor_level": 3, "serial": 620756993, "floor_no": 2, "state_bits": 32, "generation_word": 655372, "terrain_name": "cave"},
      {"id": 3, "serial": 620756993, "floor_no": 3, "role": 3, "state_bits": 4, "generation_word": 1, "terrain_name": "fix2527"},
      {"id": 4, "serial": 620756993, "floor_no": 4, "role": 3, "state_bits": 4, "generation_word": 1, "terrain_name": "fix25"},
      {"id": 5, "serial": 620756993, "floor_no": 5, "role": 3, "state_bits": 4, "generation_word": 1, "terrain_name": "fix24"},
      {"id": 6, "serial": 620756994, "floor_no": 6, "state_bits": 1, "generation_word": 1, "terrain_name": "cave",
       "flags_high": 4},
      {"id": 7, "serial": 620756993, "floor_no": 7, "role": 2, "generation_word": 1, "terrain_name": "cave"},
      {"id": 9, "serial": 620756993, "floor_no": 9, "role": 4, "generation_word": 1, "terrain_name": "cave"},
      {"id": 10, "serial": 620756993, "floor_no": 10, "generation_word": 1, "terrain_name": "snow"},
      {"id": 12, "serial": 620756993, "floor_no": 12, "role": 5, "generation_word": 1, "terrain_name": "cave"}])");
    const char* plain_drops = R"([
      {"id": 33554449, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 33554450, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 33554465, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 33554466, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 33554481, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 33554482, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 50331683, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 67108881, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 637535222, "band1": [1, 99, 50, 50], "mode_flags": 1},
      {"id": 637535221, "band1": [1, 99, 50, 50], "mode_flags": 1}])";
    fixture::write_table("btDropped", "dropped", plain_drops);
    fixture::write_table("btDroppednormal", "dropped", R"([
      {"id": 50331681, "band1": [1, 99, 100, 100], "mode_flags": 128},
      {"id": 50331682, "band1": [1, 99, 100, 100], "mode_flags": 1},
      {"id": 50331684, "band1": [1, 99, 0, 0], "mode_flags": 128}])");
    fixture::write_table("btDroppedkodoku1", "dropped", R"([
      {"id": 50331682, "band1": [1, 99, 100, 100], "mode_flags": 128},
      {"id": 50331683, "band1": [1, 99, 100, 100], "mode_flags": 128},
      {"id": 50331684, "band1": [1, 99, 100, 100], "mode_flags": 128}])");
    fixture::write_table("btDifficulty", "difficulty", R"([{"level": 0, "steps1": [5, 3], "steps2": [5, 7]},
      {"level": 5, "factors": [1.0, 1.0, 1.0, 1.0]}, {"level": 6, "factors": [1.5, 1.5, 1.0, 1.0], "flags": 4}])");
    fixture::write_table("btPassive", "passive", R"([
      {"id": 1500, "kind": 139}, {"id": 1501, "kind": 90, "addend": 1.0}, {"id": 1502, "kind": 68},
      {"id": 1400, "kind": 36}, {"id": 1401, "kind": 105, "addend": 1.0}, {"id": 1402, "kind": 154, "addend": 1.0},
      {"id": 1403, "kind": 31, "target1": 502, "factor": -1.0}, {"id": 1404, "kind": 37},
      {"id": 1405, "kind": 53, "target1": 7, "addend": 1.0}, {"id": 1406, "kind": 53, "target1": 4, "addend": 1.0},
      {"id": 1407, "kind": 19, "target2": 4, "addend": 1.0, "factor": 1.0, "turn_factor": 1.0},
      {"id": 1408, "kind": 19, "target2": 79, "addend": 1.0, "factor": 1.0, "turn_factor": 1.0},
      {"id": 1409, "kind": 48, "target1": 500, "skill_id": 3, "addend": 5.0, "factor": 0.0, "turn_factor": 2.0},
      {"id": 1410, "kind": 49, "target1": 500, "addend": 0.9}, {"id": 1411, "kind": 81, "target1": 500, "addend": 0.8},
      {"id": 1412, "kind": 46, "target1": 570426888, "skill_id": 1},
      {"id": 1413, "kind": 4, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 1, "kind": 5, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 2, "kind": 6, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 3, "kind": 7, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 4, "kind": 8, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 5, "kind": 9, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 6, "kind": 20, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 7, "kind": 21, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 8, "kind": 31, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 9, "kind": 44, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 10, "kind": 57, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 11, "kind": 61, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 12, "kind": 63, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 13, "kind": 72, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 14, "kind": 75, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 15, "kind": 79, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 16, "kind": 83, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 17, "kind": 88, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 18, "kind": 89, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 19, "kind": 96, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 20, "kind": 97, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 21, "kind": 19, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 22, "kind": 53, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 23, "kind": 55, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 24, "kind": 46, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 25, "kind": 48, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 26, "kind": 49, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 27, "kind": 81, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 28, "kind": 105, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 1413, "variant": 29, "kind": 154, "addend": 0.01, "factor": 0.01, "turn_factor": 0.01},
      {"id": 508, "kind": 49, "target1": 500},
      {"id": 514, "kind": 41, "target1": 501, "target2": 20},
      {"id": 514, "variant": 1, "kind": 41, "target1": -2147483648, "target2": 502},
      {"id": 515, "kind": 84, "target1": 520, "target2": 523, "addend": 0.25},
      {"id": 515, "variant": 1, "kind": 84, "target1": 531, "target2": 531, "addend": 1.0},
      {"id": 516, "kind": 84, "target1": 520, "target2": 520},
      {"id": 603979801, "kind": 999},
      {"id": 1110, "kind": 110, "target1": 103809025, "target2": 103809026, "addend": 30.0, "factor": 150.0},
      {"id": 1110, "variant": 1, "kind": 110, "target1": 103809027, "target2": 103809028, "addend": -50.0, "factor": 100.0},
      {"id": 125, "kind": 3, "addend": 1.0, "factor": 0.5, "turn_factor": 2.0},
      {"id": 125, "variant": 1, "kind": 5, "turn_factor": 1.0},
      {"id": 125, "variant": 2, "kind": 9, "addend": 1.0},
      {"id": 126, "kind": 3, "target1": 603979781, "addend": 1.0},
      {"id": 1001, "kind": 119, "addend": 0.5, "factor": 2.0},
      {"id": 1002, "kind": 119, "addend": 1.5, "factor": 0.3},
      {"id": 1003, "kind": 32, "target1": 5, "target2": 3},
      {"id": 1003, "variant": 1, "kind": 32, "target1": 5},
      {"id": 1003, "variant": 2, "kind": 32},
      {"id": 1004, "kind": 28, "target1": 2},
      {"id": 1005, "kind": 28},
      {"id": 1006, "kind": 27},
      {"id": 1025, "kind": 27, "target1": 2},
      {"id": 1007, "kind": 1, "target1": 2, "addend": 5, "factor": 0.1},
      {"id": 1008, "kind": 94},
      {"id": 1008, "variant": 1, "kind": 94, "target1": 570425600},
      {"id": 1009, "kind": 86, "target1": 7},
      {"id": 1020, "kind": 150, "partner_id": 570426118, "addend": 1.0},
      {"id": 1021, "kind": 150, "partner_id": 570426119, "addend": 1.0, "flags": 4},
      {"id": 1127, "kind": 127, "target1": 570425360, "flags": 4},
      {"id": 1152, "kind": 152, "partner_id": 570425360, "addend": 1.0},
      {"id": 1153, "kind": 153, "partner_id": 570425360, "addend": 1.0},
      {"id": 1022, "kind": 150, "partner_id": 570426119, "addend": 1.0},
      {"id": 1022, "variant": 1, "kind": 150, "partner_id": 570426120, "addend": 1.0},
      {"id": 1022, "variant": 2, "kind": 150, "partner_id": 570426121, "addend": 1.0},
      {"id": 1023, "kind": 106, "target1": 570426115, "target2": 570426129, "target3": 1},
      {"id": 1024, "kind": 104, "target1": 570426115, "target2": 570426130},
      {"id": 1010, "kind": 91, "addend": 0.25},
      {"id": 1010, "variant": 1, "kind": 91, "addend": 0.4},
      {"id": 1011, "kind": 58, "skill_id": 570425360},
      {"id": 1011, "variant": 1, "kind": 58, "target1": 700, "skill_id": 570425376},
      {"id": 1012, "kind": 58, "target1": -700, "skill_id": 570425360},
      {"id": 603979781, "kind": 50},
      {"id": 603979797, "kind": 52},
      {"id": 603979808, "kind": 60},
      {"id": 603979808, "variant": 1, "kind": 61},
      {"id": 603979808, "variant": 2, "kind": 62},
      {"id": 603979824, "kind": 63},
      {"id": 603979823, "kind": 70},
      {"id": 603979823, "variant": 1, "kind": 70},
      {"id": 603979823, "variant": 2, "kind": 29},
      {"id": 1157, "kind": 157, "addend": 0.5},
      {"id": 1157, "variant": 1, "kind": 157, "addend": 0.25},
      {"id": 1158, "kind": 158, "addend": 1.0, "target1": 603979781},
      {"id": 1159, "kind": 157, "addend": 1.0},
      {"id": 1126, "kind": 26},
      {"id": 1143, "kind": 43},
      {"id": 1141, "kind": 141, "target1": 570426944}, {"id": 1141, "variant": 1, "kind": 141, "target1": 570426945},
      {"id": 1122, "kind": 122, "target1": 570426944, "target2": 1, "addend": 0.5},
      {"id": 1123, "kind": 123, "target2": 570426944},
      {"id": 1123, "variant": 1, "kind": 123, "target1": 580, "target2": 570426945, "target3": 570426944,
       "addend": 100.0, "factor": 2.0},
      {"id": 1093, "kind": 93},
      {"id": 1124, "kind": 123, "target2": 570426944},
      {"id": 1124, "variant": 1, "kind": 123, "target1": 580, "target2": 570426945, "target3": 570426944,
       "addend": 100.0, "factor": 3.0},
      {"id": 1178, "kind": 123, "target3": 570426946, "addend": 1.0},
      {"id": 1198, "kind": 98, "target1": 570426944, "addend": 1.0},
      {"id": 1180, "kind": 123, "target2": 570426944, "target3": 570426947, "addend": 100.0},
      {"id": 1180, "variant": 1, "kind": 123, "target2": 570426945},
      {"id": 1181, "kind": 123, "target2": 570426944, "target3": 570426978, "addend": 100.0},
      {"id": 1181, "variant": 1, "kind": 123, "target2": 570426945},
      {"id": 582, "kind": 123, "target3": 570426889, "addend": 20.0},
      {"id": 582, "variant": 1, "kind": 123, "target3": 570426890, "addend": 20.0},
      {"id": 1166, "kind": 166},
      {"id": 1184, "kind": 84, "target1": 500, "target2": 502},
      {"id": 1184, "variant": 1, "kind": 84, "target1": 900, "target2": 899},
      {"id": 1185, "kind": 84, "target1": -2147483648, "target2": 2147483647},
      {"id": 1030, "kind": 25, "target1": 56},
      {"id": 1031, "kind": 25, "target1": 3840},
      {"id": 1032, "kind": 40},
      {"id": 1033, "kind": 160, "addend": 1.0},
      {"id": 1033, "variant": 1, "kind": 160, "target1": 603979781, "addend": 2.0},
      {"id": 1033, "variant": 2, "kind": 160, "target2": 603979781, "addend": 4.0},
      {"id": 1034, "kind": 1, "target1": 0, "addend": 100.0},
      {"id": 1035, "kind": 125, "target1": 502, "target2": 603979797},
      {"id": 1035, "variant": 1, "kind": 125, "target1": 502, "target2": 603979781},
      {"id": 1036, "kind": 134},
      {"id": 1037, "kind": 15, "addend": 1.5},
      {"id": 1037, "variant": 1, "kind": 15, "addend": 0.5},
      {"id": 1038, "kind": 59, "skill_id": 570426145},
      {"id": 1038, "variant": 1, "kind": 59, "target1": 700, "skill_id": 570426146},
      {"id": 1039, "kind": 135, "target1": 603979784},
      {"id": 1039, "variant": 1, "kind": 135, "target1": 603983871},
      {"id": 1200, "kind": 155},
      {"id": 1201, "kind": 3, "target1": 603979779, "addend": 1.0, "factor": 0.2},
      {"id": 1202, "kind": 3, "target1": 603979779, "addend": 0.4},
      {"id": 1203, "kind": 100, "target1": -2147483648, "addend": 1.5},
      {"id": 1204, "kind": 137, "addend": 0.5},
      {"id": 1205, "kind": 101},
      {"id": 1206, "kind": 137, "target1": 603979777, "addend": 1.0},
      {"id": 603979777, "kind": 999}, {"id": 603979779, "kind": 999}, {"id": 603979784, "kind": 999},
      {"id": 603979786, "kind": 999}, {"id": 603979787, "kind": 999}, {"id": 603979783, "kind": 999},
      {"id": 1210, "kind": 107}, {"id": 603979819, "kind": 999},
      {"id": 1199, "kind": 99, "target1": 587202305, "addend": 1.0},
      {"id": 1253, "kind": 52, "target1": 1},
      {"id": 1252, "kind": 52}, {"id": 1294, "kind": 94, "target1": 570425345},
      {"id": 1295, "kind": 94, "target1": 570425392},
      {"id": 50331664, "kind": 58, "target2": 50331664, "target3": 67108880, "addend": 289.0},
      {"id": 67108880, "kind": 58, "target2": 50331664, "target3": 67108880, "addend": 289.0},
      {"id": 67108882, "kind": 128}])");
    fixture::write_table("btSkill", "skill", R"([
      {"skill_id": 1015, "effect_kind": 2}, {"skill_id": 1016, "effect_kind": 2},
      {"skill_id": 570426880, "effect_kind": 2, "flags85": 16, "first_param": 145, "real_params": [1.0, 30.0, 1.0, 0.0], "flags84": 32},
      {"skill_id": 570426881, "effect_kind": 2, "flags85": 16, "first_param": 2049, "int_params": [0, 25600, 0, 0],
       "real_params": [1.0, 0.0, 1.0, 0.0]},
      {"skill_id": 570426882, "effect_kind": 2, "flags85": 16, "first_param": 1, "real_params": [1.0, 0.0, 1.0, 0.0]},
      {"skill_id": 570426883, "effect_kind": 2, "flags85": 16, "first_param": 4225, "real_params": [1.0, 0.0, 1.0, 0.0],
       "target_filter": 9},
      {"skill_id": 570426884, "effect_kind": 2, "flags85": 16, "first_param": 145, "int_params": [0, 6553600, 0, 0],
       "real_params": [1.0, 5.0, 1.0, 0.0]},
      {"skill_id": 570426885, "effect_kind": 2, "flags85": 16, "first_param": 65, "real_params": [3.0, 50.0, 0.1, 0.0]},
      {"skill_id": 570426886, "effect_kind": 2, "flags85": 16, "first_param": 145, "real_params": [1.0, 10.0, 1.0, 0.0], "flags84": 32},
      {"skill_id": 570426887, "effect_kind": 2, "flags85": 16, "first_param": 16529, "real_params": [1.0, 10.0, 1.0, 0.0]},
      {"skill_id": 570426888, "effect_kind": 2, "flags85": 16, "first_param": 145, "real_params": [1.0, 7.0, 1.0, 0.0]},
      {"skill_id": 570426889, "effect_kind": 2, "flags85": 16, "first_param": 177, "real_params": [1.0, 10.0, 1.0, 0.0]},
      {"skill_id": 570426890, "effect_kind": 2, "flags85": 16, "first_param": 145, "int_params": [0, 25600, 0, 0],
       "real_params": [1.0, 10.0, 1.0, 0.0]},
      {"skill_id": 570426891, "effect_kind": 2, "flags85": 16, "first_param": 1, "int_params": [0, 100, 0, 0],
       "real_params": [1.0, 0.0, 1.0, 0.0]},
      {"skill_id": 570426944, "linked_id": 570426256, "effect_kind": 2, "flags85": 16, "first_param": 145,
       "real_params": [1.0, 10.0, 1.0, 0.0], "flags84": 32},
      {"skill_id": 570426945, "linked_id": 570426256, "effect_kind": 2, "flags85": 16, "first_param": 145,
       "real_params": [1.0, 10.0, 1.0, 0.0], "flags84": 32},
      {"skill_id": 570426946, "linked_id": 570426256, "effect_kind": 2, "flags85": 16, "first_param": 145,
       "real_params": [1.0, 10.0, 1.0, 0.0], "flags84": 32, "byte78": 1},
      {"skill_id": 570426947, "linked_id": 570426256, "effect_kind": 2, "flags85": 16, "first_param": 145,
       "real_params": [1.0, 10.0, 1.0, 0.0], "flags84": 32, "flags80": 2},
      {"skill_id": 570426978, "linked_id": 570426256, "effect_kind": 2, "flags85": 16, "first_param": 145,
       "real_params": [1.0, 10.0, 1.0, 0.0], "flags84": 32, "flags80": 2},
      {"skill_id": 570426978, "effect_kind": 50, "first_param": 570426945, "int_params": [0, 0, 0, 0]},
      {"skill_id": 570426948, "linked_id": 570426256, "effect_kind": 4, "flags85": 16, "first_param": 603979781,
       "flags84": 32},
      {"skill_id": 570426949, "linked_id": 570426256, "effect_kind": 4, "flags85": 16, "first_param": 603979784,
       "flags84": 32},
      {"skill_id": 570426976, "effect_kind": 2, "flags84": 16},
      {"skill_id": 578815585, "effect_kind": 38},
      {"skill_id": 570426892, "effect_kind": 2, "flags85": 16, "first_param": 1, "int_params": [0, 7690, 0, 0],
       "real_params": [1.0, 0.0, 1.0, 0.0], "flags84": 128},
      {"skill_id": 570425601, "linked_id": 570425591, "effect_kind": 2, "flags84": 32},
      {"skill_id": 570425602, "linked_id": 587202559, "effect_kind": 2, "flags84": 32},
      {"skill_id": 570425603, "linked_id": 570425857, "effect_kind": 2, "flags84": 32},
      {"skill_id": 570425604, "linked_id": 570425858, "effect_kind": 2},
      {"skill_id": 570425605, "linked_id": 570425858, "effect_kind": 2, "flags80": 8, "flags84": 32},
      {"skill_id": 570425360, "linked_id": 570425361, "effect_kind": 2},
      {"skill_id": 570425376, "linked_id": 570425377, "effect_kind": 2, "flags84": 64},
      {"skill_id": 570425345, "linked_id": 570425345, "effect_kind": 2, "flags84": 32},
      {"skill_id": 268435587, "effect_kind": 2},
      {"skill_id": 268435604, "effect_kind": 2},
      {"skill_id": 268435600, "effect_kind": 2}, {"skill_id": 268435600, "effect_kind": 50, "first_param": 268435600,
       "int_params": [268435604, 0, 0, 0]},
      {"skill_id": 268435601, "effect_kind": 50, "first_param": 268435609, "int_params": [268435604, 0, 0, 0]},
      {"skill_id": 268435602, "effect_kind": 50, "first_param": 268435587, "int_params": [0, 0, 0, 0]},
      {"skill_id": 268435603, "effect_kind": 2}, {"skill_id": 268435603, "effect_kind": 50, "first_param": 268435587,
       "int_params": [268435604, 0, 0, 0]}, {"skill_id": 268435603, "effect_kind": 50, "first_param": 268435604,
       "int_params": [0, 0, 0, 0]},
      {"skill_id": 570425392, "linked_id": 570425393, "effect_kind": 2, "flags84": 128},
      {"skill_id": 570425600, "linked_id": 570425601, "effect_kind": 2, "byte78": 32},
      {"skill_id": 570426112, "linked_id": 587202559, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570426113, "linked_id": 570425584, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570426114, "linked_id": 570425589, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570426115, "linked_id": 570426128, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570426117, "linked_id": 570426128, "effect_kind": 2, "flags84": 32},
      {"skill_id": 570426122, "linked_id": 570426128, "effect_kind": 2, "flags84": 176},
      {"skill_id": 570426118, "effect_kind": 92, "int_params": [570426119, 570426120, -2147483648, 570426121],
       "real_params": [1.0, 0.0, 5.0, 3.0]},
      {"skill_id": 570426119, "effect_kind": 2},
      {"skill_id": 570426120, "effect_kind": 2},
      {"skill_id": 570426121, "effect_kind": 2},
      {"skill_id": 570426384, "rank": 30, "effect_kind": 2},
      {"skill_id": 570426385, "rank": 60, "effect_kind": 2},
      {"skill_id": 578815232, "effect_kind": 24, "first_param": 1},
      {"skill_id": 578815232, "effect_kind": 65, "first_param": 2, "flags85": 32},
      {"skill_id": 570426624, "effect_kind": 24, "first_param": 10},
      {"skill_id": 578815232, "effect_kind": 50, "first_param": 3},
      {"skill_id": 578815232, "effect_kind": 24, "first_param": 5, "flags85": 32},
      {"skill_id": 570426625, "effect_kind": 65, "first_param": 20},
      {"skill_id": 570426626, "effect_kind": 2, "first_param": 1, "flags84": 32},
      {"skill_id": 570426627, "effect_kind": 2, "first_param": 513, "flags84": 32},
      {"skill_id": 570427264, "cost": 3, "tp_cost": 2, "motion": 587202561, "effect_kind": 0, "flags82": 128,
       "flags84": 1},
      {"skill_id": 570427265, "cost": 3, "motion": 587202561, "effect_kind": 0, "flags84": 1},
      {"skill_id": 570427312, "effect_kind": 89, "first_param": 21074, "int_params": [2, -2147483648, -2147483648, -2147483648]},
      {"skill_id": 570427313, "effect_kind": 89, "first_param": 21074, "int_params": [-1, -2147483648, -2147483648, -2147483648]},
      {"skill_id": 570427280, "linked_id": 570425584, "area_id": 570425584, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570427280, "linked_id": 570425584, "area_id": 570425584, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570427280, "linked_id": 570425584, "area_id": 570425584, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570427280, "linked_id": 570425584, "area_id": 570425584, "effect_kind": 2, "flags84": 48},
      {"skill_id": 570427280, "linked_id": 570425584, "area_id": 570425584, "effect_kind": 2, "flags84": 48},
      {"skill_id": 83886097, "effect_kind": 2}, {"skill_id": 83886098, "cost": 99, "effect_kind": 2},
      {"skill_id": 268435488, "linked_id": 570425858, "effect_kind": 2, "flags84": 48},
      {"skill_id": 268435497, "linked_id": 570425858, "effect_kind": 2, "flags84": 48},
      {"skill_id": 268435508, "effect_kind": 2},
      {"skill_id": 268435556, "effect_kind": 2},
      {"skill_id": 16777301, "effect_kind": 4, "first_param": 603979898, "int_params": [3, 5, 7, 0]},
      {"skill_id": 16777301, "effect_kind": 2, "first_param": 603979899, "int_params": [1, 1, 1, 0]},
      {"skill_id": 16777301, "effect_kind": 4, "first_param": 603979900, "int_params": [1, 1, 1, 0]},
      {"skill_id": 16777301, "effect_kind": 4, "first_param": 603979899, "int_params": [4, 6, 8, 0]}])");
    fixture::write_table("btDeviltry", "deviltry", R"([
      {"skill_id": 570426384, "required_level": 1, "least_position": 30, "marker": 1},
      {"skill_id": 570426385, "required_level": 1, "least_position": 60, "marker": 1}])");
    tobiro::stratum::roominf_t room;
    room.id = 1;
    room.room_count_a = room.room_count_b = 4;
    fixture::write_data_file("btRoom", raw_table(std::vector{room}));
    fixture::write_data_file(
        "btField",
        raw_table(std::vector{field("cave\\cave", 7, 0x000A0000u), field("fix2527\\fix2527", 8, 0x0A000000u),
                              field("fix25\\fix25", 9, 0x02000000u), field("fix24\\fix24", 10, 0x01000000u),
                              field("wet\\wet", 11, 0x08, 1.0), field("snow\\snow", 12, 0x4000, 0.0, 1.0f, 6, 4),
                              field("one\\one", 13, 0x01), field("", 0, 0)}));
    fixture::write_table("btUnit", "unit", R"([
      {"id": 570, "type": 1, "flags69": 64, "stats": [100, 10, 0, 0, 0]},
      {"id": 571, "type": 1, "flags70": 32, "stats": [200, 10, 0, 0, 0]},
      {"id": 572, "type": 1, "stats": [120, 10, 0, 0, 0]},
      {"id": 573, "type": 1, "stats": [500, 40, 0, 0, 0]},
      {"id": 574, "type": 1, "stats": [8, 10, 0, 0, 0]},
      {"id": 10, "type": 1, "class_code": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 1},
      {"id": 500, "type": 1},
      {"id": 501, "type": 1, "class_code": 3},
      {"id": 502, "type": 1, "class_code": 1, "stats": [300, 10, 20, 30, 0]},
      {"id": 503, "type": 1, "class_code": 1, "flags70": 2},
      {"id": 504, "type": 1, "class_code": 2},
      {"id": 505, "type": 1, "class_code": 1, "flags70": 32},
      {"id": 506, "type": 1, "class_code": 1},
      {"id": 507, "type": 1, "flags70": 2},
      {"id": 508, "type": 1, "flags73": 2},
      {"id": 511, "type": 1, "flags70": 32},
      {"id": 590, "type": 1, "class_code": 1, "flags73": 128},
      {"id": 512, "type": 1, "class_code": 1, "stats": [50, 1, 1, 1, 10]},
      {"id": 513, "type": 1, "class_code": 1, "stats": [50, 1, 1, 1, 10], "effect_code": 1},
      {"id": 600, "type": 3, "value_word": 5, "growth_id": 3},
      {"id": 601, "type": 4, "value_word": 3, "growth_id": 3},
      {"id": 602, "type": 3, "value_word": 2},
      {"id": 603, "type": 12},
      {"id": 604, "type": 2},
      {"id": 607, "type": 4, "flags71": 1},
      {"id": 605, "type": 5, "value_word": 5},
      {"id": 606, "type": 5},
      {"id": 83886082, "type": 6, "race_id": 553648226, "kind_bits": 9},
      {"id": 700, "type": 7},
      {"id": 710, "type": 7, "race_id": 553648160},
      {"id": 711, "type": 6, "race_id": 553648226, "kind_bits": 9},
      {"id": 712, "type": 6, "race_id": 553648224, "kind_bits": 9, "item_flags": 1},
      {"id": 713, "type": 8, "race_id": 553648161},
      {"id": 714, "type": 6, "race_id": 553648240, "kind_bits": 9},
      {"id": 560, "type": 1, "stats": [100, 10, 0, 0, 0]},
      {"id": 561, "type": 1, "flags72": 2, "stats": [100, 10, 0, 0, 0]},
      {"id": 562, "type": 1, "stats": [100, 10, 0, 0, 0]},
      {"id": 563, "type": 1},
      {"id": 564, "type": 1, "stats": [100, 10, 0, 0, 0]},
      {"id": 565, "type": 1},
      {"id": 580, "type": 1, "class_code": 1, "stats": [100, 10, 0, 0, 0]},
      {"id": 1013, "type": 12},
      {"id": 1014, "type": 12},
      {"id": 1015, "type": 0},
      {"id": 1016, "type": 0},
      {"id": 101, "type": 1, "flags74": 8},
      {"id": 105, "type": 1, "flags74": 8},
      {"id": 112, "type": 1, "flags74": 8},
      {"id": 121, "type": 1}, {"id": 126, "type": 1},
      {"id": 582, "type": 1, "class_code": 1, "stats": [100, 10, 0, 0, 0]},
      {"id": 7, "type": 1},
      {"id": 520, "type": 1},
      {"id": 521, "type": 1, "flags74": 8},
      {"id": 523, "type": 1},
      {"id": 531, "type": 1, "flags74": 8, "race_id": 570425343},
      {"id": 541, "type": 1, "flags71": 32},
      {"id": 550, "type": 1, "flags74": 64},
      {"id": 514, "type": 1},
      {"id": 515, "type": 1},
      {"id": 516, "type": 1},
      {"id": 33554449, "type": 7, "kind_bits": 10},
      {"id": 33554450, "type": 7, "kind_bits": 10},
      {"id": 33554465, "type": 7, "kind_bits": 20},
      {"id": 33554466, "type": 7, "kind_bits": 20},
      {"id": 33554481, "type": 7, "kind_bits": 30},
      {"id": 33554482, "type": 7, "kind_bits": 30},
      {"id": 50331681, "type": 8},
      {"id": 50331682, "type": 8},
      {"id": 50331683, "type": 8},
      {"id": 50331684, "type": 8},
      {"id": 67108881, "type": 9},
      {"id": 103809025, "type": 6}, {"id": 103809026, "type": 6}, {"id": 103809027, "type": 6},
      {"id": 103809028, "type": 6}, {"id": 103809029, "type": 6}, {"id": 103809030, "type": 6},
      {"id": 103809031, "type": 6}, {"id": 103809032, "type": 6},
      {"id": 33554433, "type": 7}, {"id": 33554434, "type": 7, "item_flags": 8},
      {"id": 50331649, "type": 8}, {"id": 50331650, "type": 8, "item_flags": 8},
      {"id": 67108865, "type": 9, "item_flags": 1}, {"id": 83886081, "type": 6, "item_flags": 1},
      {"id": 102760456, "type": 6, "item_flags": 1},
      {"id": 83886096, "type": 6, "item_flags": 129, "kind_bits": 99},
      {"id": 83886097, "type": 6, "item_flags": 129, "kind_bits": 9},
      {"id": 83886098, "type": 6, "item_flags": 129, "kind_bits": 9},
      {"id": 33554448, "type": 7, "item_flags": 132, "kind_bits": 1},
      {"id": 50331664, "type": 8, "item_flags": 129},
      {"id": 67108880, "type": 9, "item_flags": 129},
      {"id": 67108882, "type": 9, "item_flags": 129},
      {"id": 83886083, "type": 6, "race_id": 553648225, "item_flags": 1, "kind_bits": 9},
      {"id": 440, "type": 1, "class_code": 1, "flags73": 4, "stats": [50, 5, 0, 0, 0]},
      {"id": 441, "type": 1, "class_code": 1, "stats": [50, 5, 0, 0, 0]},
      {"id": 442, "type": 1, "class_code": 1, "stats": [50, 5, 0, 0, 0]},
      {"id": 443, "type": 1, "class_code": 1, "flags74": 8, "stats": [50, 5, 0, 0, 0]},
      {"id": 444, "type": 1, "class_code": 1, "flags74": 8, "stats": [50, 5, 0, 0, 0]},
      {"id": 445, "type": 1, "class_code": 1, "flags70": 2, "stats": [10, 1, 0, 0, 0]},
      {"id": 446, "type": 1, "class_code": 1, "stats": [40, 5, 0, 0, 0]},
      {"id": 720, "type": 6, "flags74": 2},
      {"id": 721, "type": 6, "flags74": 2},
      {"id": 722, "type": 6}])");
    // Race 562 becomes valet 563 at the third attempt at the latest, never
    // before; race 564 becomes valet 565 at once.
    fixture::write_table("btCapture", "capture", R"([
      {"id": 562, "result_id": 563, "rules": [3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 63, 0, 0, 128, 63, 0, 0, 0, 0]},
      {"id": 564, "result_id": 565, "rules": [10, 0, 0, 0, 0, 0, 128, 63, 0, 0, 128, 63, 0, 0, 128, 63, 0, 0, 128, 63, 0, 0, 0, 0]}])");
    using namespace bt_text_fixture;
    fixture::write_data_file(
        "btText", bt_text_fixture::document({
                      {"0", numbered({{20, "In the depths"}, {104, "Saved on %s"}, {123, "%s B%dF"}, {127, "No. %s"}})},
                      {"1", numbered({{603979840, "Ember"},
                                      {603979841, "Frost"},
                                      {570427264, "Twin Cut"},
                                      {570427265, "Lone Cut"},
                                      {serial_cave, "Cave"},
                                      {serial_hall, "100% $1 Hall"},
                                      {20, "Kite"},
                                      {500, "Crow"},
                                      {570426384, "Hex"},
                                      {135266804, "Crow word"},
                                      {135266854, "Kept word"},
                                      {600, "Pit"},
                                      {603, "Snare"},
                                      {604, "Stone"},
                                      {700, "Herb"},
                                      {103809025, "Sprout"},
                                      {520, "Fox"},
                                      {521, "Vixen"},
                                      {523, "Kit"},
                                      {531, "Lone fox"},
                                      {33554433, "Sword"},
                                      {33554434, "Blade"},
                                      {50331649, "Mail"},
                                      {50331650, "Robe"},
                                      {67108865, "Ring"},
                                      {83886081, "Potion"},
                                      {83886082, "Kindling"},
                                      {83886083, "Vial"},
                                      {102760456, "Lens"},
                                      {83886096, "Arrow"},
                                      {83886097, "Salve"},
                                      {83886098, "Tonic"},
                                      {33554448, "Grim sword"},
                                      {50331664, "Crest mail"},
                                      {67108880, "Crest ring"},
                                      {67108882, "Charm"},
                                      {710, "Knife"},
                                      {711, "Leaf"},
                                      {712, "Gem"},
                                      {713, "Vest"},
                                      {714, "Pebble"},
                                      {560, "Magpie"},
                                      {562, "Wisp"},
                                      {564, "Sprite"},
                                      {440, "Imp"},
                                      {441, "Elf"},
                                      {442, "Gnome"},
                                      {443, "Sylph"},
                                      {444, "Sylphid"},
                                      {445, "Bomb"},
                                      {446, "Hornet"},
                                      {720, "Candy"},
                                      {721, "Toffee"},
                                      {722, "Apple"}})},
                      {"2", numbered({{6, "Monsters swarm on this floor!"},
                                      {27, "<str> has fallen."},
                                      {28, "Give up"},
                                      {121, "<unit> acts."},
                                      {276, "<unit> strikes back."},
                                      {122, "<unit> attacks."},
                                      {125, "<unit> uses <skill>."},
                                      {161, "Nothing came of <unit>'s move."},
                                      {117, "The map fades."},
                                      {118, "The whole floor is lost to memory."},
                                      {108, "Some items are no longer known."},
                                      {147, "<unit> stays on guard."},
                                      {148, "<unit> raises the alarm."},
                                      {200, "<unit> deepens the loss."},
                                      {201, "<unit> brings loss."},
                                      {204, "<unit> is knocked back."},
                                      {205, "<unit> is sent flying."},
                                      {206, "<unit> is in the way."},
                                      {207, "<col>Hit the wall.[]"},
                                      {208, "<unit> is shoved along."},
                                      {244, "Time stays still."},
                                      {245, "<unit> stops time."},
                                      {261, "Silence holds."},
                                      {262, "<unit> brings silence."},
                                      {143, "<unit> calls <str>."},
                                      {144, "<unit> is formed."},
                                      {172, "They gather."},
                                      {7, "The whole floor lies bare."},
                                      {149, "The alert is over."},
                                      {263, "Sound returns."},
                                      {91, "<unit>'s <item> burned (<num>)."},
                                      {104, "<item> rose by <num>."},
                                      {105, "<item> took an attribute."},
                                      {106, "<item> took an append."},
                                      {228, "<unit> cannot <skill> while holding on."},
                                      {292, "Sensed: <str>."},
                                      {297, "%s, %s"},
                                      {298, "the way down"},
                                      {299, "items"},
                                      {300, "traps"},
                                      {301, "pitfalls"},
                                      {302, "enemies"},
                                      {303, "treasure"},
                                      {10, "<unit> gains <num> TP.<col>"},
                                      {18, "<unit> loses <num> MP."},
                                      {19, "<unit> regains <num> MP."},
                                      {136, "It vanished."},
                                      {137, "<unit> vanished."},
                                      {141, "<unit>'s <str> passes over."},
                                      {142, "<unit>'s <str> is taken."},
                                      {155, "You are whisked away."},
                                      {219, "You slip away."},
                                      {11, "<unit> loses <num> TP.<col>"},
                                      {12, "Felled at a stroke!"},
                                      {13, "A telling blow!"},
                                      {14, "<unit> takes <num> damage.<col>"},
                                      {16, "<unit> recovers <num> HP.<col>"},
                                      {173, "<skill> answers for <num>."},
                                      {177, "<item> cannot touch <unit>."},
                                      {190, "<item> broke on <unit>."},
                                      {198, "<unit>'s <skill> was turned back."},
                                      {199, "<unit>'s attack was turned back."},
                                      {184, "The air thickens."},
                                      {185, "Breathing hurts."},
                                      {186, "Run."},
                                      {3, "<unit> rose a level."},
                                      {4, "<unit> fell a level."},
                                      {110, "<unit> falls."},
                                      {111, "<unit> is beaten."},
                                      {146, "<unit> breaks."},
                                      {15, "<unit> suffers <num> poison.<col>"},
                                      {246, "Time moves: <unit>."},
                                      {20, "<unit> gained <num> experience."},
                                      {145, "<skill> can be used."},
                                      {182, "<unit> earned <num> experience."},
                                      {203, "<unit> rewards: <num>."},
                                      {211, "Found a word of power: "},
                                      {212, "Gained 1 youkon."},
                                      {213, "Gained <num> youkon."},
                                      {214, "The item changed: "},
                                      {240, "<skill> answers the call."},
                                      {224, "<unit> dropped <num> coins."},
                                      {234, "<unit> is touched by the fallen."},
                                      {217, "<unit> shrugs off <str>."},
                                      {218, "<unit> shrugs off <str> and more."},
                                      {25, "<unit> is still stunned."},
                                      {26, "<unit> is stunned."},
                                      {21, "<unit> calms down."},
                                      {23, "<unit> falls quiet."},
                                      {84, "<unit> stirs."},
                                      {30, "<unit>'s guard wears off."},
                                      {279, "<unit> grows back."},
                                      {24, "<trap><item> is gone."},
                                      {293, "You sense <str>."},
                                      {36, "<unit> is free."},
                                      {31, "<unit> is still poisoned."},
                                      {32, "<unit> is poisoned."},
                                      {43, "<unit> sleeps on."},
                                      {44, "<unit> falls asleep."},
                                      {85, "<item> wears down."},
                                      {92, "Stolen: <item>."},
                                      {95, "<unit> cannot be caught."},
                                      {98, "<unit> got away."},
                                      {103, "It was <item>."},
                                      {152, "Nothing to appraise."},
                                      {153, "The appraisal failed."},
                                      {154, "Took <item>."},
                                      {9, "Picked up <item>."},
                                      {114, "<item> lies here."},
                                      {179, "<unit> found nothing."},
                                      {115, array{"", "<trap> is set here."}},
                                      {116, "A hidden <trap> waits."},
                                      {265, "<unit>: Careful! <skill>"},
                                      {183, "<unit> joined."},
                                      {220, "<unit> joined for this floor."},
                                      {221, "Took <num> coins."},
                                      {222, "<num> coins were taken."},
                                      {223, "<unit> came away empty."},
                                      {238, "<unit> was let go."},
                                      {242, "<unit> joined as it fell."},
                                      {254, "<unit> is still strong."},
                                      {255, "<unit> cannot be caught here."},
                                      {86, "<item> is cursed."},
                                      {87, "<unit>'s gear is cursed."},
                                      {88, "The curse on <item> lifts."},
                                      {89, "<unit>'s gear is freed of curses."},
                                      {150, "Nothing is cursed."},
                                      {151, "The curse on <item> holds."},
                                      {256, "<unit>'s maximum HP rises by <num>."},
                                      {257, "<unit>'s maximum HP falls by <num>."},
                                      {258, "The party's maximum MP rises by <num>."},
                                      {259, "The party's maximum MP falls by <num>."},
                                      {93, "<unit> joins the party."},
                                      {94, "Help arrives!"},
                                      {162, "<unit> scatters <str>s."},
                                      {239, "<unit> leaves."},
                                      {241, "<unit> cannot be summoned here."},
                                      {243, "<unit> takes over from <str>."},
                                      {248, "<unit> joins for <str>."},
                                      {252, "It became <item>."},
                                      {253, "<item> turned into <item2>."},
                                      {17, "<unit> gives up <num>."},
                                      {101, "<unit> was offered up."},
                                      {99, "<col><str> is in the way."},
                                      {100, "<unit> lays a zone<col>."},
                                      {109, "Items scattered."},
                                      {226, "Knocked loose: "},
                                      {233, "Taken off: "},
                                      {250, "<item> broke."},
                                      {251, "<item> broke (<num>)."},
                                      {113, "<unit> breaks apart."},
                                      {163, "<unit> splits."},
                                      {170, "It became <unit>."},
                                      {260, "<unit> used <item>."},
                                      {8, "Put down <item>."},
                                      {126, "Equipped <item>."},
                                      {127, "Took off <item>."},
                                      {131, "<unit> is cursed!"},
                                      {135, "Left <item> for <item2>."},
                                      {294, "<unit> equipped <item>."},
                                      {295, "<unit> took off <item>."},
                                      {289, "The crest set shines."}})},
                  }));
    return true;
  }();
  (void)installed;
}

}  // namespace battle_kit
