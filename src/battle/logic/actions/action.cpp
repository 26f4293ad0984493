/*
 * Holds what the effect classes share: the pointers to the use they belong to, a default apply
 * that does nothing, the decision whether a target is warded, and the lookup of a unit's subject
 * in the order. An action takes its effect serial when it is built. Ward answers are remembered
 * per action, because one of them may cost a random draw.
 */
#include "battle/logic/actions/action.h"

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

// The skill has an attack record that may be warded: bit 0 of its flag
// byte set, bit 1 of the next one clear.
bool skill_has_wardable_attack(std::int32_t skill_id)
{
  // Both bits must fit in the same attack record; two records that each meet one of them do not
  // count.
  for (const info::skillinf_t& r : data::skill_records_of(skill_id))
    if (r.effect_kind == effect_kind_attack && (first_param_byte(r, 0) & 1) && !(first_param_byte(r, 1) & 2))
      return true;
  return false;
}

// The sum of the unit's passive-137 chances whose condition requirements
// it meets.
double warding_chance(const unit::unit_t& unit)
{
  // Entries add up by their count: an addend of 0.25 held twice gives 0.5. The sum is not capped
  // here, so it may exceed 1.
  double sum = 0.0;
  for (const auto& [entry, count] : unit.passive_entries(info::passive_warding_chance)) {
    // target1 names a condition the unit must have and target2 one it must not have; 0 asks for
    // nothing.
    if (entry->target1 != 0 && !unit.has_condition(entry->target1)) continue;
    if (entry->target2 != 0 && unit.has_condition(entry->target2)) continue;
    sum += static_cast<double>(entry->addend) * count;
  }
  return sum;
}

}  // namespace

action_t::action_t(act::action_t* order_, combatant_t* user_, std::set<std::int32_t>* appraised_items_,
                   skill_use_t* use_, const info::skillinf_t* record_, const info::skillinf_t* item_)
    : system(user_ && user_->unit ? user_->unit->system : nullptr),
      order(order_),
      user(user_),
      use(use_),
      record(record_),
      item(item_),
      appraised_items(appraised_items_),
      serial(take_effect_serial())
{
}

action_t::~action_t() = default;

bool action_t::apply(act::subject_t&, combatant_t&) { return false; }

// The engine's longer form falls back to the short one, so a class that has no need of the target
// list overrides only the latter.
bool action_t::apply(act::subject_t& subject, combatant_t& target, targets_t&) { return apply(subject, target); }

std::int32_t action_t::ward_state(combatant_t& target)
{
  // The cases up to here that answer 0 are not remembered, and they draw nothing: a record without
  // the program flag, a use whose record has bit 0 of byte 83, the user itself as target, an item,
  // or a use with a cost word.
  if (!record || !(effect_flag_word(*record) & effect_flag_program)) return 0;
  if (use && use->record && (effect_byte83(*use->record) & 1)) return 0;
  if (!target.unit || (user && target.unit == user->unit) || item || (use && use->cost_word != 0)) return 0;
  const unit::unit_t& unit = *target.unit;
  // Asking again for the same unit must not roll again, or the answer could change between phases
  // and the saved stream would move on.
  if (const auto known = wards.find(unit.id); known != wards.end()) return known->second;
  std::int32_t value = 0;
  if (unit.has_passive(info::passive_warded)) {
    value = 1;
  } else if (unit.has_passive(info::passive_warding_chance) && skill_has_wardable_attack(record->skill_id)) {
    const double sum = warding_chance(unit);
    // Only a sum strictly between 0 and 1 takes a draw. With 0.3 the target is warded when the
    // draw is below 0.3.
    if (sum >= 1.0 || (sum > 0.0 && sum > Xorshift::xorshift32_canonical(ward_stream()))) value = 2;
  }
  wards.emplace(unit.id, value);
  return value;
}

act::subject_t& action_t::subject_for(const unit::unit_t& unit) { return subject_in(*order, unit); }

has_is_hit_t::~has_is_hit_t() = default;
has_global_before_compute_t::~has_global_before_compute_t() = default;
has_global_after_compute_t::~has_global_after_compute_t() = default;

// The condition under which a unit cannot act.
constexpr std::int32_t kCannotActCondition = 0x24000005;

std::unique_ptr<act::subject_t> make_subject(const unit::unit_t& unit)
{
  auto subject = std::make_unique<act::subject_t>();
  subject->unit_id = unit.id;
  subject->unit_record = unit.current_record;
  subject->area = unit.area();
  // Start and end are the same until something moves the unit.
  subject->area_end = unit.area();
  if (unit.current_record) subject->record_id = unit.current_record->id;
  // The first flag byte fills the low bits and the second the next eight: 0x01 and 0x02 give
  // 0x0201.
  subject->unit_flags = std::uint32_t{unit.flags[0]} | (std::uint32_t{unit.flags[1]} << 8);
  subject->disabled = unit.has_condition(kCannotActCondition);
  return subject;
}

act::subject_t& subject_in(act::action_t& order, const unit::unit_t& unit)
{
  if (act::subject_t* found = order.find_subject(unit.id)) return *found;
  // The subject lives behind a pointer, so the reference returned stays good when the list grows
  // later.
  order.subjects.push_back(make_subject(unit));
  return *order.subjects.back();
}

}  // namespace tobiro::battle::logic
