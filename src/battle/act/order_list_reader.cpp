/*
 * Builds playable orders from an order-list document. An entry with a non-zero "dies" becomes a
 * death order; otherwise a non-zero "user" makes it an action, filled with its targets, sub-orders
 * and timing by the helpers. Starting areas come from the caller's callback by unit id, and the
 * document's "to" cells only say where a unit ends up. Missing fields take defaults, so a sparse
 * entry still gives an order.
 */
#include "battle/act/order_list_reader.h"

#include "battle/act/death_orders.h"
#include "battle/act/order_fields.h"
#include "battle/act/suborder_reader.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/participants.h"
#include "foundation/log.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::act {

namespace {

// The cell an entry's "to" names, as a one-cell area; `fallback` without one.
h_rect_t<int> area_to(const tdx_object_t& entry, const h_rect_t<int>& fallback)
{
  const tdx_value_t* to = entry.find("to");
  const auto* cell = to ? to->array() : nullptr;
  if (!cell || cell->size() != 2) return fallback;
  // A coordinate that cannot be read keeps the fallback's. The result is one cell whatever the
  // fallback's size: [3, 5] gives left 3, top 5, right 4 and bottom 6.
  const std::int32_t x = tdx_get_int((*cell)[0], fallback.left), y = tdx_get_int((*cell)[1], fallback.top);
  return {x, y, x + 1, y + 1};
}

// The unit a knocked-back target flies into, pushed to its "to" cell.
std::shared_ptr<pileup_t> pileup_of(const area_of_t& area_of, const tdx_object_t& entry)
{
  auto pile = std::make_shared<pileup_t>();
  pile->id = int_in(entry, "unit", 0);
  pile->turn_dir = int_in(entry, "turn", -1);
  // Both starting areas are the unit's present one. Without a "to" cell both end areas equal it
  // too, so the unit stays put.
  pile->area = pile->from_area = area_of(pile->id);
  pile->area_end = pile->to_area = area_to(entry, pile->area);
  return pile;
}

std::unique_ptr<subject_t> target_of(const area_of_t& area_of, const tdx_object_t& entry)
{
  auto subject = std::make_unique<subject_t>();
  subject->unit_id = int_in(entry, "unit", 0);
  subject->record_id = int_in(entry, "record", 0);
  subject->state = int_in(entry, "grade", 0);
  subject->direction = int_in(entry, "turn", -1);
  const tdx_value_t* active = entry.find("active");
  // Both flags get the same value, and a target without the field is inactive.
  subject->active = subject->active_now = active && tdx_get_bool(*active, false);
  subject->area = area_of(subject->unit_id);
  subject->area_end = area_to(entry, subject->area);
  if (const tdx_value_t* pile = entry.find("pileup"); pile && pile->object())
    subject->pileup = pileup_of(area_of, *pile->object());
  // The field is a signed change against a base of 100, so -30 goes in as 100, 70, 100 and -30. A
  // change of 0 leaves the target without an hp change.
  const double hp = number_in(entry, "hp", 0.0);
  if (hp != 0.0) subject->hp_change = hp_change_t{100.0, 100.0 + hp, 100.0, hp, false};
  return subject;
}

// Elements of the wrong type in the target and sub-order lists are passed over without a log line,
// and so is a sub-order that cannot be read; the rest of the action is kept.
std::shared_ptr<action_t> action_of(const area_of_t& area_of, const tdx_object_t& entry)
{
  auto action = std::make_shared<action_t>();
  action->user_id = int_in(entry, "user", 0);
  action->user_subject.record_id = int_in(entry, "record", 0);
  action->motion_id = int_in(entry, "motion", 0);
  action->user_dir = int_in(entry, "direction", -1);
  action->result = int_in(entry, "result", 0);
  action->user_area = area_of(action->user_id);
  if (const tdx_value_t* targets = entry.find("targets"); targets && targets->array())
    for (const tdx_value_t& target : *targets->array())
      if (const tdx_object_t* fields = target.object()) action->subjects.push_back(target_of(area_of, *fields));
  if (const tdx_value_t* suborders = entry.find("suborders"); suborders && suborders->array())
    for (const tdx_value_t& suborder : *suborders->array())
      if (const tdx_object_t* fields = suborder.object())
        if (auto read = read_suborder(*fields, area_of)) action->push_suborder(std::move(read));
  // Without a timing object the action keeps the timing it was made with. With one, the five
  // points below are all written, a missing key as 0. The keys do not follow the member numbers:
  // "d" sets t6 and "last" sets t8, while t3 is not read at all.
  if (const tdx_value_t* timing = entry.find("timing"); timing && timing->object()) {
    const tdx_object_t& t = *timing->object();
    action->timing.t0 = number_in(t, "a", 0.0);
    action->timing.t1 = number_in(t, "b", 0.0);
    action->timing.t2 = number_in(t, "c", 0.0);
    action->timing.t6 = number_in(t, "d", 0.0);
    action->timing.t8 = number_in(t, "last", 0.0);
  }
  return action;
}

// A unit's full death, which tells the scripts "kill" for reason 0.
std::shared_ptr<order_t> death_of(const area_of_t& area_of, const tdx_object_t& entry)
{
  const std::int32_t unit = int_in(entry, "dies", 0);
  const tdx_value_t* result = entry.find("result");
  // The "result" of a death is a flag, false when missing, whereas an action's field of the same
  // name is an integer.
  return std::make_shared<dead_to_hide_t>(unit, int_in(entry, "kind", 0), area_of(unit), false,
                                          result && tdx_get_bool(*result, false), false, int_in(entry, "reason", 0));
}

}  // namespace

std::vector<std::shared_ptr<order_t>> read_order_list(const std::vector<std::uint8_t>& document,
                                                      const area_of_t& area_of)
{
  std::vector<std::shared_ptr<order_t>> orders;
  tdx_cursor cursor = document.data();
  const tdx_value_t root = tdx_parse(cursor, document.data() + document.size(), false);
  const auto* list = root.array();
  if (!list) {
    // An empty document gives no orders and no log line.
    if (!document.empty()) debug_log("order list: the document is not a list of orders");
    return orders;
  }
  for (const tdx_value_t& entry : *list) {
    const tdx_object_t* fields = entry.object();
    // Tested before the user, so an entry with both fields is a death. Unit 0 counts as no unit in
    // either field.
    if (fields && int_in(*fields, "dies", 0) != 0) {
      orders.push_back(death_of(area_of, *fields));
      continue;
    }
    if (!fields || int_in(*fields, "user", 0) == 0) {
      debug_log("order list: an order entry without a user is skipped");
      continue;
    }
    orders.push_back(action_of(area_of, *fields));
  }
  return orders;
}

}  // namespace tobiro::battle::act
