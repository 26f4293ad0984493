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
// A trap of record type 3 and a lying item, both with a figure: the circle
// trap's effect of btActor record 305.
inline constexpr int trap_with_figure = 608;
inline constexpr int item_with_figure = 715;
inline constexpr int actor_circle_trap = 305;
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

// The configuration values of the world's btConfig, and that document.
fixture::tv_array config_values();
std::vector<std::uint8_t> config_document();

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

tobiro::stratum::fieldinf_t field(const char* name, std::uint32_t terrain, std::uint32_t flags, double rain = 0.0,
                                  float snow = 0.0f, std::int32_t room_x = 0, std::int32_t room_z = 0);

// Writes the world's tables once per test program.
void install_battle_world();

}  // namespace battle_kit
