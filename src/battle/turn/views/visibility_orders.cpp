/*
 * Turns the hiding or showing of a lurking unit into fades and token releases, as orders in a list
 * or as sub-orders of one action. A hiding ties a fade to the token it is given, and a showing
 * gives that token up. A unit being deactivated also gets a showing fade with a fresh token of its
 * own, queued before the release.
 */
#include "battle/turn/views/visibility_orders.h"

#include <utility>

#include "battle/act/actor_suborders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/actor_exit.h"
#include "battle/logic/actions/use_order.h"
#include "battle/turn/orders/discard_orders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::turn {

namespace {

// The fade keys of the stage: a hiding and a showing.
constexpr std::int32_t fade_kind_show = 1;
constexpr std::int32_t fade_kind_hide = 2;
constexpr double deactivated_show_hold = 0.1;
// The action's time points: its hit and its end.
constexpr std::int32_t hit_point = 3;
constexpr std::int32_t end_point = 7;

// Keeps settle_marks away from actions in which the unit is neither the user nor a subject.
bool takes_part(act::action_t& action, std::int32_t unit_id)
{
  return action.user_id == unit_id || action.find_subject(unit_id) != nullptr;
}

}  // namespace

void visibility_list_t::hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token)
{
  auto order = act::make_order<act::hide_t>(other_ ? other_->id : unit.id);
  order->owner = std::shared_ptr<const void>(std::move(token));
  order->alpha = opacity;
  order->kind = fade_kind_hide;
  if (other_) {
    // Asked once so that both settings below agree. Without a second unit the order keeps what
    // make_order gave it.
    const bool fading = logic::actor_exit()->is_fading(unit.id);
    act::set_after_all(*order, fading);
    order->instant_in = fading;
  }
  orders_.push_back(std::move(order));
}

void visibility_list_t::show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token)
{
  if (deactivating) {
    // Separate from the hiding's token: the order holds one reference and the waited discard takes
    // the other, so the showing does not depend on when `token` is released.
    auto shown = std::make_shared<std::int32_t>(0);
    auto order = act::make_order<act::show_t>(unit.id);
    order->owner = std::shared_ptr<const void>(shown);
    order->kind = fade_kind_show;
    order->instant_in = true;
    orders_.push_back(std::move(order));
    orders_.push_back(act::make_waited_discard(deactivated_show_hold, unit.id, std::move(shown)));
  }
  // A deactivated unit releases under its own id even when a second unit is set. The return
  // matters because `token` has been moved away by then.
  if (other_ && !deactivating) {
    auto release = act::make_discard(other_->id, std::move(token));
    act::set_after_all(*release, false);
    orders_.push_back(std::move(release));
    return;
  }
  orders_.push_back(act::make_discard(unit.id, std::move(token)));
}

void visibility_list_t::settle_marks(unit::npc_unit_t& unit, bool hidden)
{
  for (const std::shared_ptr<act::order_t>& order : orders_) {
    auto* action = dynamic_cast<act::action_t*>(order.get());
    if (!action || !takes_part(*action, unit.id)) continue;
    act::participant_t& participant = action->participants[unit.id];
    // The first call wins: after a call with `hidden` true, a later one with false leaves the mark
    // true in the same action, while actions added since still take the new value.
    if (participant.marked_fixed) continue;
    participant.marked = hidden;
    participant.marked_fixed = true;
  }
}

void visibility_in_action_t::hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token)
{
  auto hides = std::make_unique<act::hides_so>();
  hides->time_point = end_point;
  // The entry is weak and this function's own reference ends on return, so the caller must keep
  // the token for the fade to last.
  hides->entries.emplace_back(unit.id, opacity, std::weak_ptr<void>(token));
  hides->value = fade_kind_hide;
  action_.push_suborder(std::move(hides));
}

void visibility_in_action_t::show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token)
{
  if (deactivating) {
    auto shown = std::make_shared<std::int32_t>(0);
    auto shows = std::make_unique<act::shows_so>();
    shows->time_point = hit_point;
    // Taken before `shown` is moved below; afterwards the pointer would be empty. The discard
    // sub-order then holds the only strong reference.
    shows->entries.emplace_back(unit.id, std::weak_ptr<void>(shown));
    shows->flag_a = true;
    shows->value = fade_kind_show;
    action_.push_suborder(std::move(shows));
    action_.push_suborder(act::make_discard_object6(std::move(shown)));
  }
  action_.push_suborder(act::make_discard_object3(std::move(token)));
}

}  // namespace tobiro::battle::turn
