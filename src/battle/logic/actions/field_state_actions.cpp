/*
 * Starts, renews and ends the floor-wide states kept in the system's conditions, and tells the AI
 * whether a use would count. A before_compute first checks the use and the system, then writes its
 * slot, then queues suborders on the order, with a log line for some states. An empty slot means
 * the state is off, so a filled one turns a start into a renewal. Alert and anacoustic run through
 * the same code and take their slot, texts and suborder from a traits object; their verdicts read
 * the same slot without changing it.
 */
#include "battle/logic/actions/field_state_actions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_world_started = 245;
constexpr std::int32_t text_world_renewed = 244;
constexpr std::int32_t text_loss_renewed = 200;
constexpr std::int32_t text_loss_started = 201;
constexpr std::int32_t code_party_field_state = 13;
constexpr std::int32_t trap_type_pit = 5;

// The override lifts the effect of the marker. A null use counts as neither suppressed nor marked.
bool suppressed(const skill_use_t* use) { return use && use->suppression_marker != 0 && !use->suppression_override; }

// Ignores the override, so the actions that test this refuse a marked use even when suppressed
// would let it through.
bool marked(const skill_use_t* use) { return use && use->suppression_marker != 0; }

void log_text(act::action_t& order, std::int32_t key, const unit::unit_t* named)
{
  // With a null named the message goes to the log without a unit's name put into it.
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(key));
  if (named) unit::unit_message_name(message, *named);
  order.push_show_log<4>(message.body);
}

// A party use on behalf of something else leaves a code the presentation
// reads.
void note_party_code(act::action_t& order, const skill_use_t* use, const unit::unit_t& user)
{
  // The callers have already returned on a suppressed use, so a marker seen here means the
  // override is set too.
  if (marked(use) && (party_flags(user) & 1u) != 0) order.outcome_codes.push_back(code_party_field_state);
}

// A one-cell unit standing on a pit.
bool on_pit(const unit::unit_t& unit)
{
  const h_rect_t<int>& a = unit.area();
  // One cell means both differences are 1, for example left 4 and right 5. A larger unit, or one
  // without a system, counts as not on a pit.
  if (!unit.system || a.right - a.left != 1 || a.bottom - a.top != 1) return false;
  for (const auto& [cell, lower] : unit.system->registry.lowers())
    if (lower && lower->cell == unit.cell && lower->current_record && lower->current_record->type == trap_type_pit &&
        std::dynamic_pointer_cast<ltrap_t>(lower))
      return true;
  return false;
}

// Suborder must be default constructible and have a switch_on member; the order takes ownership of
// it.
template <typename Suborder>
void append_state(act::action_t& order, bool on)
{
  auto suborder = std::make_unique<Suborder>();
  suborder->switch_on = on;
  order.push_suborder(std::move(suborder));
}

// Leaves refresh at its empty default, so an alert action queues no closing suborder.
class alert_traits_t final : public alert_like_traits_t {
 public:
  std::int32_t on_kind() const override { return 31; }
  std::int32_t off_kind() const override { return 52; }
  std::int32_t started_text() const override { return 148; }
  std::int32_t renewed_text() const override { return 147; }
  std::int32_t ended_text() const override { return 149; }
  std::optional<condition_record_t>& slot(system_t& system) const override { return system.conditions().alert; }
  void append_suborder(act::action_t& order, bool on) const override { append_state<act::show_alert_so>(order, on); }
};

class anacoustic_traits_t final : public alert_like_traits_t {
 public:
  std::int32_t on_kind() const override { return 81; }
  std::int32_t off_kind() const override { return 82; }
  std::int32_t started_text() const override { return 262; }
  std::int32_t renewed_text() const override { return 261; }
  std::int32_t ended_text() const override { return 263; }
  std::optional<condition_record_t>& slot(system_t& system) const override { return system.conditions().anacoustic; }
  void append_suborder(act::action_t& order, bool on) const override
  {
    append_state<act::show_anacoustic_so>(order, on);
  }
  // Comes on top of the switch suborder, and also when the action changed nothing.
  void refresh(system_t& system, act::action_t& order) const override { refresh_anacoustic(system, order); }
};

std::int32_t alert_like_verdict(const alert_like_traits_t& traits, const unit::unit_t& user, const unit::unit_t& target)
{
  // The system is tested first because the slot lives in it. A state already on gives 2, and so
  // does a pit under just one of the two units; both in pits or both outside passes.
  if (!user.system || traits.slot(*user.system) || on_pit(user) != on_pit(target)) return 2;
  return field_bad_allowed(user, target) ? 0 : 2;
}

std::int32_t dealert_like_verdict(const alert_like_traits_t& traits, const unit::unit_t& user)
{
  // The reverse of laying the state: the user needs party flags and the slot must be filled.
  if (party_flags(user) == 0 || !user.system) return 2;
  return traits.slot(*user.system) ? 0 : 2;
}

}  // namespace

const alert_like_traits_t& alert_traits()
{
  // Built on the first call and kept until the program ends, so actions can hold a pointer to it.
  static const alert_traits_t traits;
  return traits;
}

const alert_like_traits_t& anacoustic_traits()
{
  static const anacoustic_traits_t traits;
  return traits;
}

bool nothing_t::apply(act::subject_t&, combatant_t&) { return true; }

bool sure_hit_t::apply(act::subject_t&, combatant_t&) { return true; }

bool sure_hit_t::is_hit(combatant_t&) { return true; }

bool dark_kfh_t::before_compute(targets_t&)
{
  if (marked(use) || !system) return false;
  auto& levels = system->conditions().dkfh;
  // Both sides start at 0, so the side that has not acted yet still has a level to compare. An
  // existing pair is kept, and just the user's side is overwritten below.
  if (!levels) levels.emplace(0.0f, 0.0f);
  (party_flags(*user->unit) == 0 ? levels->second : levels->first) = record->real_params[0];
  auto shown = std::make_unique<act::show_dark_so>();
  // The stronger side is what shows: with 0.3 for the party and 0.5 for the other side it is 0.5.
  // If the other side then sets 0.2, the shown level falls to 0.3.
  shown->dark_level = std::max(levels->first, levels->second);
  order->push_suborder(std::move(shown));
  return true;
}

bool the_world_t::before_compute(targets_t&)
{
  if (marked(use) || !system) return false;
  std::int32_t text = text_world_renewed;
  // Asks whether the slot is filled, not whether its value is nonzero, so a stored 0 still leads
  // to a renewal.
  if (!system->conditions().stw) {
    system->conditions().stw = param_int(*record, 0);
    text = text_world_started;
  } else {
    // A renewal cannot shorten the state: a stored 5 stays 5 against a parameter of 3, and becomes
    // 8 against 8.
    system->conditions().stw = std::max(*system->conditions().stw, param_int(*record, 0));
  }
  auto world = std::make_unique<act::the_world_so>();
  world->system = system;
  order->push_suborder(std::move(world));
  log_text(*order, text, user->unit.get());
  return true;
}

bool loss_t::before_compute(targets_t&)
{
  // Unlike the darkness and the time stop, a marked use goes through here when its override is
  // set.
  if (suppressed(use) || !system) return false;
  std::int32_t text = text_loss_started;
  if (system->conditions().loss) {
    system->conditions().loss = std::max(*system->conditions().loss, param_int(*record, 0));
    text = text_loss_renewed;
  } else {
    system->conditions().loss = param_int(*record, 0);
  }
  append_state<act::show_loss_so>(*order, true);
  log_text(*order, text, user->unit.get());
  note_party_code(*order, use, *user->unit);
  return true;
}

// Only the address of the traits is kept, so the object passed in must outlive the action.
alert_like_t::alert_like_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                           skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item,
                           const alert_like_traits_t& traits)
    : global_bad_t(order, user, appraised_items, use, record, item), traits(&traits)
{
}

bool alert_like_t::before_compute(targets_t&)
{
  const bool set = start_or_renew();
  // Must follow start_or_renew, because the anacoustic refresh reads the slot as it is at that
  // moment.
  if (system) traits->refresh(*system, *order);
  return set;
}

bool alert_like_t::start_or_renew()
{
  if (suppressed(use) || !system) return false;
  // INT_MIN in this parameter means the record brings no text of its own; the traits then supply
  // the started or renewed text.
  const std::int32_t own_text = param_int(*record, 2);
  std::optional<condition_record_t>& slot = traits->slot(*system);
  std::int32_t text = own_text;
  if (!slot) {
    slot = condition_record_t{param_int(*record, 0), record->real_params[0], param_int(*record, 1)};
    if (own_text == INT_MIN) text = traits->started_text();
  } else {
    // Only a keeps the larger value; b and c take the newest record's. A stored a of 5 and b of
    // 0.3, renewed with 3 and 0.5, become 5 and 0.5.
    slot->a = std::max(slot->a, param_int(*record, 0));
    slot->b = record->real_params[0];
    slot->c = param_int(*record, 1);
    if (own_text == INT_MIN) text = traits->renewed_text();
  }
  traits->append_suborder(*order, true);
  // A text of the record's own is shown as it stands.
  log_text(*order, text, own_text == INT_MIN ? user->unit.get() : nullptr);
  note_party_code(*order, use, *user->unit);
  return true;
}

alert_t::alert_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
                 const info::skillinf_t* record, const info::skillinf_t* item)
    : alert_like_t(order, user, appraised_items, use, record, item, alert_traits())
{
}

anacoustic_t::anacoustic_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                           skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item)
    : alert_like_t(order, user, appraised_items, use, record, item, anacoustic_traits())
{
}

dealert_like_t::dealert_like_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                               skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item,
                               const alert_like_traits_t& traits)
    : action_t(order, user, appraised_items, use, record, item), traits(&traits)
{
}

bool dealert_like_t::before_compute(targets_t&)
{
  const bool ended = withdraw();
  // Runs after the slot was emptied, so the refresh reports the state as off.
  if (system) traits->refresh(*system, *order);
  return ended;
}

bool dealert_like_t::withdraw()
{
  if (!system) return false;
  std::optional<condition_record_t>& slot = traits->slot(*system);
  // With nothing to end, no switch suborder is queued and the action reports false.
  if (!slot) return false;
  slot.reset();
  traits->append_suborder(*order, false);
  return true;
}

dealert_t::dealert_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
                     const info::skillinf_t* record, const info::skillinf_t* item)
    : dealert_like_t(order, user, appraised_items, use, record, item, alert_traits())
{
}

deanacoustic_t::deanacoustic_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                               skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item)
    : dealert_like_t(order, user, appraised_items, use, record, item, anacoustic_traits())
{
}

void refresh_anacoustic(system_t& system, act::action_t& order)
{
  auto refresh = std::make_unique<act::refresh_anacoustic_so>();
  // The state is read when the suborder is queued, so a later change to the slot needs another
  // refresh.
  refresh->on = system.conditions().anacoustic.has_value();
  order.push_suborder(std::move(refresh));
}

bool field_bad_allowed(const unit::unit_t& user, const unit::unit_t& target)
{
  if (party_flags(user) != 0 || is_fixed(target) || kind_flags(target) != 0) return false;
  // Kind bit 0x02 waives the distance test. Otherwise the two areas must be adjacent, measured by
  // their whole rectangles rather than by the units' cells.
  if ((kind_flags(user) & 0x02u) != 0) return true;
  return rects_adjacent(user.area(), target.area());
}

std::int32_t loss_verdict(const unit::unit_t& user, const unit::unit_t& target)
{
  // Repeats the conditions of field_bad_allowed instead of calling it, so a change there does not
  // reach loss. There is no pit test here, unlike in the alert family.
  if (!user.system || user.system->conditions().loss || party_flags(user) != 0 || is_fixed(target) ||
      kind_flags(target) != 0)
    return 2;
  if ((kind_flags(user) & 0x02u) != 0) return 0;
  return rects_adjacent(user.area(), target.area()) ? 0 : 2;
}

std::int32_t alert_verdict(const unit::unit_t& user, const unit::unit_t& target)
{
  return alert_like_verdict(alert_traits(), user, target);
}

std::int32_t anacoustic_verdict(const unit::unit_t& user, const unit::unit_t& target)
{
  return alert_like_verdict(anacoustic_traits(), user, target);
}

// Takes no target, since ending the state depends on the user and the floor's slot alone.
std::int32_t dealert_verdict(const unit::unit_t& user) { return dealert_like_verdict(alert_traits(), user); }

std::int32_t deanacoustic_verdict(const unit::unit_t& user) { return dealert_like_verdict(anacoustic_traits(), user); }

}  // namespace tobiro::battle::logic
