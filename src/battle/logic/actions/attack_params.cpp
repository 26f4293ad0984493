/*
 * Copies a skill record's raw bytes at fixed offsets into the typed block the attack rules work
 * on, and answers the small questions those rules ask of a unit's current record and its passives.
 * The block holds values, not references, so a rule may change its copy without touching the
 * record. The queries on a unit's record give 0 for a unit that has none.
 */
#include "battle/logic/actions/attack_params.h"

#include "battle/logic/actions/skill_bytes.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint8_t record_exchanges_kinds = 0x40;

}  // namespace

attack_params_t attack_params(const info::skillinf_t& record)
{
  attack_params_t p;
  p.a = skill_field<std::uint8_t>(record, 32);
  p.b = skill_field<std::uint8_t>(record, 33);
  p.c = skill_field<std::uint8_t>(record, 34);
  p.d = skill_field<std::uint8_t>(record, 35);
  p.race = skill_field<std::int32_t>(record, 36);
  // The three percentages are signed bytes, so a record can hold a negative one: the byte 0xF6
  // arrives as -10.
  p.critical_percent = skill_field<std::int8_t>(record, 40);
  p.miss_percent = skill_field<std::int8_t>(record, 41);
  p.death_percent = skill_field<std::int8_t>(record, 42);
  p.power_factor = skill_field<float>(record, 52);
  p.power_addend = skill_field<float>(record, 56);
  p.final_factor = skill_field<float>(record, 60);
  p.element = skill_field<std::int32_t>(record, 68);
  p.word_e = skill_field<std::uint32_t>(record, 80);
  p.word_f = skill_field<std::uint32_t>(record, 84);
  return p;
}

bool is_physical(const attack_params_t& params, const unit::unit_t& user)
{
  const bool exchanged = user.current_record && (user.current_record->flags72 & record_exchanges_kinds);
  // For an exchanging user a = 1 tests 1 & 2 and is not physical, while a = 2 is. With both bits
  // set the attack is physical for either kind of user.
  return (params.a & (exchanged ? 2 : 1)) != 0;
}

std::int32_t unit_race(const unit::unit_t& unit)
{
  return unit.current_record ? unit.current_record->initial_stack : 0;
}
std::int32_t unit_record_id(const unit::unit_t& unit) { return unit.current_record ? unit.current_record->id : 0; }
std::uint8_t record_flags69(const unit::unit_t& unit) { return unit.current_record ? unit.current_record->flags69 : 0; }
std::uint8_t record_flags70(const unit::unit_t& unit) { return unit.current_record ? unit.current_record->flags70 : 0; }

double passive_float(const info::passiveinf_t& record, std::int32_t i)
{
  switch (i) {
    case 0:
      return record.addend;
    case 1:
      return record.factor;
    // Also takes any index outside 0 to 2.
    default:
      return record.turn_factor;
  }
}

bool is_player_unit(const unit::unit_t& unit) { return (unit.type_word() & 1u) != 0; }

bool passive_source_t::has(std::int32_t kind) const
{
  // A set map replaces the unit's passives; the two are not merged. Without a map the unit is
  // dereferenced, so one of the two must be set.
  return map ? data::passive_map_contains(*map, kind) : unit->has_passive(kind);
}

data::passive_counts_t passive_source_t::entries(std::int32_t kind) const
{
  return map ? data::passive_map_sum(*map, kind) : unit->passive_entries(kind);
}

}  // namespace tobiro::battle::logic
