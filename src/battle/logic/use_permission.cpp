/*
 * Decides in layers whether a unit may use a skill record: `use_block_reason` looks at the unit
 * alone, `passive25_allows` adds its use restrictions, `unit_may_use` adds the record's own
 * demands and `player_may_use` adds the party's MP and TP. `can_use_skills` branches off after the
 * first layer and needs no record. The checks compare costs but do not pay them. The target
 * functions at the end search for aims without asking for permission first.
 */
#include "battle/logic/use_permission.h"

#include <cstdlib>

#include "battle/logic/passive_visitors.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "dungeon/rogue_map.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t condition_slowed = 0x24000004;
constexpr std::int32_t condition_bound = 0x24000002;

// The OR of the unit's passive-25 entry values.
std::uint32_t restriction_mask(const unit::unit_t& unit)
{
  std::uint32_t mask = 0;
  unit.passive_query(info::passive_use_restriction, restriction_or_t{mask});
  return mask;
}

// The byte is read as signed, so 0xF6 means -10; `player_may_use` compares the absolute value,
// here 10.
std::int8_t mp_cost(const info::skillinf_t& r) { return static_cast<std::int8_t>(r.reserved04 & 0xFF); }
std::int8_t tp_cost(const info::skillinf_t& r) { return static_cast<std::int8_t>((r.reserved04 >> 8) & 0xFF); }
std::uint8_t byte85(const info::skillinf_t& r) { return r.reserved85[0]; }
std::uint8_t byte86(const info::skillinf_t& r) { return r.reserved85[1]; }
std::uint8_t byte87(const info::skillinf_t& r) { return r.reserved85[2]; }

bool item_category_forbidden(const info::skillinf_t& record, std::uint32_t mask)
{
  if ((byte85(record) & 0x04) == 0 || (mask & (restrict_items_60 | restrict_items_61 | restrict_items_63)) == 0)
    return false;
  // The record's skill id is also the key of a unit record; without one, or with a type outside 6
  // to 10, no item bit applies.
  const info::unitinf_t* unit = data::find_unitinf(record.skill_id);
  if (!unit || unit->type < 6 || unit->type > 10) return false;
  return (unit->race_id == 0x21000060 && (mask & restrict_items_60)) ||
         (unit->race_id == 0x21000061 && (mask & restrict_items_61)) ||
         (unit->race_id == 0x21000063 && (mask & restrict_items_63));
}

}  // namespace

bool is_plain_object(const unit::unit_t& unit)
{
  return has_object_flag(unit) && !(unit.record && (unit.record->flags69 & 0x40));
}

std::int32_t use_block_reason(const unit::unit_t& unit)
{
  // The first match wins, so a plain object reports 1 even while computer-controlled units are
  // stopped. The conditions count only with the passive: neither gives 2, slowed alone 3, bound
  // alone 4, both 5.
  if (is_plain_object(unit)) return 1;
  if ((unit.type_word() & 0xFF00) && rule_hooks()->npc_stop_count() != 0) return 6;
  if (!unit.has_passive(info::passive_condition_block)) return 0;
  return 2 + (unit.has_condition(condition_slowed) ? 1 : 0) + (unit.has_condition(condition_bound) ? 2 : 0);
}

bool can_use_skills(const unit::unit_t& unit)
{
  // This refuses every unit with the object flag, including one whose byte 69 bit 6 keeps it from
  // being a plain object.
  if (has_object_flag(unit) || use_block_reason(unit) != 0) return false;
  if (restriction_mask(unit) & restrict_all_use) return false;
  return unit::hug_role(unit) == 0;
}

bool passive25_allows(const unit::unit_t& unit)
{
  if (use_block_reason(unit) != 0) return false;
  if (!unit.has_passive(info::passive_use_restriction)) return true;
  // Starts with every kind usable and asks what the entries leave. `restrict_all_use` and
  // `restrict_hostile` are not part of this mask, so they have to be tested elsewhere.
  std::uint32_t usable = restrict_every_kind;
  unit.passive_query(info::passive_use_restriction, restriction_clear_t{usable});
  return usable != 0;
}

bool passive25_allows_kind1(const unit::unit_t& unit)
{
  return !unit.has_passive(info::passive_use_restriction) || (restriction_mask(unit) & restrict_kind_1) == 0;
}

bool record_passes_mask(const info::skillinf_t& record, std::uint32_t mask)
{
  // A refusal needs both the mask bit and the matching trait of the record: mask 0x110 stops
  // records with byte 85 bit 0 set or effect kind 1.
  if ((mask & restrict_category_a) && (record.flags84 & 0x80)) return false;
  if ((mask & restrict_category_b) && (byte85(record) & 0x01)) return false;
  if ((mask & restrict_category_c) && (byte85(record) & 0x08)) return false;
  if (item_category_forbidden(record, mask)) return false;
  if ((mask & restrict_hostile) && data::effect_is_hostile(record)) return false;
  return !((mask & restrict_kind_1) && record.effect_kind == 1);
}

bool unit_may_use(const unit::unit_t& unit, const info::skillinf_t& record)
{
  if (!passive25_allows(unit)) return false;
  if (unit.has_passive(info::passive_use_restriction)) {
    const std::uint32_t mask = restriction_mask(unit);
    if (mask != 0 && !record_passes_mask(record, mask)) return false;
  }
  if ((byte85(record) & 0x80) || (byte86(record) & 0x01)) {
    // Byte 85 bit 7 bans units without the swapping passive, byte 86 bit 0 bans those with it; a
    // record with both bits is banned for everyone.
    if (unit.has_passive(info::passive_swapped_bans) ? (byte86(record) & 0x01) : (byte85(record) & 0x80)) return false;
  }
  if ((byte87(record) & 0x04) && unit::hug_role(unit) != 0) return false;
  if (record.flags82 & 0x40) {
    const double max_hp = unit.max_hp();
    // Full HP is required, compared without fractions: 100.2 against a maximum of 100.7 passes, as
    // both become 100.
    return static_cast<std::int64_t>(unit.hp_up_to(max_hp)) >= static_cast<std::int64_t>(max_hp);
  }
  return true;
}

bool player_may_use(const unit::unit_t& unit, const info::skillinf_t& record)
{
  if (!unit_may_use(unit, record)) return false;
  if (rule_hooks()->free_cost()) return true;
  // MP is checked for every record, TP only when byte 78 bit 6 is set; free cost has already
  // skipped both.
  if (unit::party_mp() < std::abs(std::int32_t{mp_cost(record)})) return false;
  return (skill_byte78(record) & 0x40) == 0 || unit::party_tp() >= std::abs(std::int32_t{tp_cost(record)});
}

double conditional_passive_sum(const unit::unit_t& unit, std::int32_t kind)
{
  double sum = 0.0;
  unit.passive_query(kind, [&](const info::passiveinf_t& entry) {
    // `target2` is a condition that silences the entry and `target1` one it requires; 0 leaves
    // that gate open.
    if (entry.target2 != 0 && unit.has_condition(entry.target2)) return false;
    if (entry.target1 != 0 && !unit.has_condition(entry.target1)) return false;
    sum += entry.addend;
    return false;
  });
  return sum;
}

target_list_t collect_target_list(const info::skillinf_t& record, const unit::unit_t& user, int facing,
                                  const search_query_t& query)
{
  std::int32_t id = skill_area_id(record);
  if (id == range_random_cell || id == range_random_unit_cell || id == range_sphere_centre) id = range_every_open_cell;
  // Area 0 takes no value from the default stream, so changing this test also changes which values
  // later users of the stream get.
  const area_spec_t area{id, id == 0 ? 0 : unit::default_stream().value()};
  search_flags_t flags;
  flags.sight = skill_needs_sight(record);
  return search_target_list(record, query, user, facing, flags, area);
}

std::vector<aim_t> collect_skill_targets(const info::skillinf_t& record, const unit::unit_t& user, int facing)
{
  return collect_target_list(record, user, facing).aims;
}

}  // namespace tobiro::battle::logic
