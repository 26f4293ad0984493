/*
 * Tells the AI whether a skill record is worth using on a candidate. record_is_estimated decides
 * if a record is weighed at all, and estimate_of_kind finds the function for its effect kind. That
 * function compares actor, candidate and record and answers that the effect works, fails or should
 * be spared. The estimates here only read the units and draw no random numbers.
 */
#include "battle/logic/actions/ai_estimates.h"

#include <array>
#include <climits>

#include "battle/logic/actions/bomb_actions.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/actions/curable.h"
#include "battle/logic/actions/curse_actions.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/actions/repair_action.h"
#include "battle/logic/actions/steal_action.h"
#include "battle/logic/actions/take_action.h"
#include "battle/logic/actions/warp_action.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/valet_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_list.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t condition_charmed = 0x24000002;
constexpr std::uint32_t flag_not_estimated = 0x200000;

bool is_valet_word(const unit::unit_t& unit) { return (unit.type_word() & 0x02) != 0; }

// The kinds whose records the AI weighs; those outside this folder have
// their estimates with their actions.
constexpr std::array<std::int32_t, 28> estimated_kinds{2,  3,  4,  5,  7,  9,  16, 21, 22, 23, 29, 31, 32, 37,
                                                       41, 45, 49, 52, 56, 59, 61, 62, 63, 65, 73, 77, 81, 82};

// Class 0 reads the addend, class 1 the factor, and other classes the turn factor.
float float_for_class(const info::passiveinf_t& p, std::int32_t kind_class)
{
  return kind_class == 0 ? p.addend : kind_class == 1 ? p.factor : p.turn_factor;
}

// A passive-3 entry for the condition with a float of 1.0 or more for the
// unit's kind class: the unit resists it completely.
bool fully_resists(const unit::unit_t& unit, const info::conditioninf_t& condition)
{
  const std::int32_t kind_class = kind_class_of(unit.type_word());
  const bool generic = (condition.flags1 & 0x80) != 0;
  // An entry names its condition in target1, or holds INT_MIN there to cover the conditions with
  // bit 0x80 in their first flags. For class 0 an addend of 1.0 is complete resistance, while 0.9
  // is not.
  return unit.passive_query(info::passive_resists, [&](const info::passiveinf_t& p) {
    const bool matches = p.target1 == condition.id || (p.target1 == INT_MIN && generic);
    return matches && float_for_class(p, kind_class) >= 1.0f;
  });
}

// The living valet that comes after the actor in the roster.
bool living_valet_follows(const unit::unit_t& actor)
{
  if (!actor.system) return false;
  // An actor with type bit 0 looks from the start of the roster, a valet only at those after
  // itself. Any other unit has none following.
  if (actor.type_word() & 0x01) return unit::first_roster_valet(*actor.system, true) != nullptr;
  const auto* valet = dynamic_cast<const unit::valet_unit_t*>(&actor);
  return valet && valet->chain_next(true) != nullptr;
}

}  // namespace

bool record_is_estimated(const info::skillinf_t& record)
{
  // The record needs the hit-test flag and must not carry the flag that takes it out of the
  // estimates; only then does its kind matter.
  const std::uint32_t flags = effect_flag_word(record);
  if (!(flags & effect_flag_hit_test) || (flags & flag_not_estimated)) return false;
  for (std::int32_t kind : estimated_kinds)
    if (kind == record.effect_kind) return true;
  return false;
}

estimate_t estimate_of_kind(std::int32_t effect_kind)
{
  // Some kinds that pass record_is_estimated have no function here, such as 21 and 22, so the
  // caller must be ready for null.
  switch (effect_kind) {
    case 37:
      return &estimate_steal;
    case 62:
      return &estimate_take;
    case 2:
      return &estimate_attack;
    case 4:
      return &estimate_condition;
    case 5:
      return &estimate_cure;
    case 61:
      return &estimate_copy;
    case 3:
      return &estimate_repair;
    case 23:
      return &estimate_oust;
    case 7:
      return &estimate_warp;
    case 9:
      return &estimate_curse;
    case 41:
      return &e_summon_check;
    case 73:
      return &y_summon_check;
    case 77:
      return &z_summon_check;
    case 45:
      return &take_bomb_check;
    case 16:
      return &detector_check;
    default:
      return nullptr;
  }
}

std::int32_t estimate_attack(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                             std::int32_t)
{
  // Bit 3 of the third parameter byte lifts the rule below, under which a valet spares a charmed
  // candidate.
  const bool keeps_charmed = (first_param_byte(record, 2) & 0x08) != 0;
  if (is_valet_word(actor) && !keeps_charmed && candidate.has_condition(condition_charmed)) return estimate_spare;
  // A record with the extra area flag is held back while the actor is in a hug.
  if (skill_extra_area_flag(record) && unit::hug_in(actor)) return estimate_spare;
  return estimate_works;
}

bool condition_would_work(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record)
{
  const std::int32_t id = record.first_param;
  if (has_object_flag(candidate)) return false;
  // A valet does not charm a unit with any of type bits 8 to 15 while a living valet still follows
  // it in the roster; the last living one may.
  if (is_valet_word(actor) && (candidate.type_word() & 0xFF00) != 0 && id == condition_charmed &&
      living_valet_follows(actor))
    return false;
  if (candidate.has_condition(id)) return false;
  // Resistance is looked at only within one side. Against the other side the answer is already yes
  // here, even for a candidate that resists completely.
  if (party_side(actor) != party_side(candidate)) return true;
  const info::conditioninf_t* condition = data::find_conditioninf(id);
  // A condition id without a record cannot be checked for resistance and counts as working.
  return !condition || !fully_resists(candidate, *condition);
}

std::int32_t estimate_condition(const unit::unit_t& actor, const unit::unit_t& candidate,
                                const info::skillinf_t& record, std::int32_t)
{
  return condition_would_work(actor, candidate, record) ? estimate_works : estimate_fails;
}

std::int32_t estimate_cure(const unit::unit_t&, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t)
{
  // A record with either of its first two integer parameters set is never estimated to work as a
  // cure, whatever the candidate suffers from.
  if (record.int_params[0] != 0 || record.int_params[1] != 0 || has_object_flag(candidate)) return estimate_fails;
  return has_curable(candidate, record) ? estimate_works : estimate_fails;
}

std::int32_t estimate_copy(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t&,
                           std::int32_t)
{
  const data::condition_list_t* list = actor.conditions();
  if (!list) return estimate_fails;
  // The bit depends on who would receive the copy: 0x20 for the actor's own side, 0x40 for the
  // other. A condition with only 0x40 is thus worth copying to an opponent but not to a companion.
  const std::uint8_t copy_bit = party_side(actor) == party_side(candidate) ? 0x20 : 0x40;
  for (const data::condition_list_t::slot_t& slot : list->slots) {
    const data::condition_entry_t& entry = slot.entry;
    if (!entry.passive || !entry.condition) continue;
    // One condition that may be copied and that the candidate lacks is enough; the rest of the
    // list is not read.
    if ((entry.condition->flags2 & copy_bit) && !candidate.has_condition(entry.id)) return estimate_works;
  }
  return estimate_fails;
}

}  // namespace tobiro::battle::logic
