// The parameter block of an attack record and the terms the attack rules
// share: what makes an attack physical, a unit's race, and the side-indexed
// value of a passive record.
#pragma once

#include <cstdint>

#include "game_data/store/passive_map.h"

namespace tobiro::info {
struct passiveinf_t;
struct skillinf_t;
struct unitinf_t;
}  // namespace tobiro::info
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

struct attack_params_t {
  // Flags A: 0 physical, 1 magical, 2 base max HP, 3 base current HP, 4
  // fixed, 5 no damage, 6 power needs passive 37, 7 ignores defence.
  std::uint8_t a = 0;
  // Flags B: 0 race death, 1 no retaliation, 2 halved condition factor, 3
  // certain kill, 4 level base and joint attack, 5 item power, 6 exactly 1,
  // 7 death by configuration.
  std::uint8_t b = 0;
  // Flags C: 0 cannot kill, 1 x2 on a marked user, 2 x party MP, 4 keeps
  // condition 0x24000002, 5 race bonus.
  std::uint8_t c = 0;
  // Flags D: 0 x1.5 on a marked target.
  std::uint8_t d = 0;
  std::int32_t race = 0;
  std::int32_t critical_percent = 0;
  std::int32_t miss_percent = 0;
  std::int32_t death_percent = 0;
  double power_factor = 0.0;
  double power_addend = 0.0;
  double final_factor = 0.0;
  std::int32_t element = 0;
  std::uint32_t word_e = 0;
  std::uint32_t word_f = 0;
};

attack_params_t attack_params(const info::skillinf_t& record);

// Where an attacker's passives come from: a passive map when one is set
// (an item's passives), else the unit.
struct passive_source_t {
  data::shared_passive_map_t map;
  const unit::unit_t* unit = nullptr;

  bool has(std::int32_t kind) const;
  data::passive_counts_t entries(std::int32_t kind) const;
};

inline constexpr std::uint32_t word_e_splits = 0x40;
inline constexpr std::uint32_t word_e_no_reactions = 0x2000;
inline constexpr std::uint32_t word_f_wardable = 0x20;
inline constexpr std::uint32_t word_f_pierce = 0x80;
inline constexpr std::uint32_t word_f_pair_entries = 0x0C00;

// Flags A bit 0, or bit 1 for a user whose record exchanges the two.
bool is_physical(const attack_params_t& params, const unit::unit_t& user);
// The race the race rules compare (instant death, slayer, bonus, weapon
// immunity, retaliation): byte 28 of the unit's current record, which an
// item's record uses for the count of a new stack. Byte 8 is the record's
// class id (item kinds, placement groups), never a race. 0 without a
// record.
std::int32_t unit_race(const unit::unit_t& unit);
std::int32_t unit_record_id(const unit::unit_t& unit);
std::uint8_t record_flags69(const unit::unit_t& unit);
std::uint8_t record_flags70(const unit::unit_t& unit);
// Float i (0, 1 or 2) of a passive record.
double passive_float(const info::passiveinf_t& record, std::int32_t i);
// Type-word bit 0.
bool is_player_unit(const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
