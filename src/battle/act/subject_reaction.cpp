/*
 * Decides what a target shows once its HP change is dealt with, and offers the command for the
 * weighted pop-up. plan_followup only fills in a plan from the target and the action and pushes
 * nothing itself. Moved vital values are looked at first, and only a target still quiet after them
 * gets a pop-up weight or a cry.
 */
#include "battle/act/subject_reaction.h"

#include <climits>

#include "battle/logic/actions/use_order.h"
#include "battle/stage/stage_interface.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::act {

namespace {

constexpr std::uint32_t kPlayerSide = 1;
constexpr std::int32_t kCry = 14;
constexpr std::int32_t kOtherCry = 39;

// INT_MIN in before marks a value that has no change to show.
bool present(const vital_group_t& group) { return group.before != INT_MIN; }

}  // namespace

service_slot<weighted_popups_t>& weighted_popups()
{
  return null_object_slot<weighted_popups_t, null_weighted_popups_t>();
}
const slot_listing listed_weighted_popups{weighted_popups};

std::shared_ptr<Interface::callback_t> pop_weighted(Interface::interface_t& stage, const h_rect_t<int>& area,
                                                    std::int32_t unit, float weight)
{
  // The area is copied, but the stage is held by reference and must outlive the command. The slot
  // is read when the command is driven, not here.
  return stage.callback_function([&stage, area, unit, weight] { weighted_popups()->pop(stage, area, unit, weight); });
}

float hit_weight(std::int32_t hit_direction)
{
  switch (hit_direction) {
    case 0:
      return 5.0f;
    case 1:
    case 7:
      return 4.0f;
    case 3:
    case 5:
      return 2.0f;
    case 4:
      return 1.0f;
    default:
      return 3.0f;
  }
}

subject_followup_t plan_followup(const subject_t& subject, const action_t& action, bool hp_shown)
{
  subject_followup_t plan;
  // A target that showed no HP change stays quiet unless it was missed.
  bool quiet = !hp_shown && subject.state != 0;
  if (subject.vitals) {
    const bool player_side = subject.unit_flags & kPlayerSide;
    const vital_changes_t& vitals = *subject.vitals;
    if (present(vitals.mp)) {
      plan.mp_gauge = player_side;
      // Read before quiet is cleared below; afterwards it would always be false.
      plan.mp_immediate = player_side && quiet;
      quiet = false;
    }
    if (present(vitals.tp)) {
      plan.tp_gauge = player_side;
      quiet = false;
    }
    if (present(vitals.dp)) {
      plan.dp_gauge = player_side;
      plan.shown = true;
      return plan;
    }
  }
  if (!quiet) {
    plan.shown = true;
    return plan;
  }
  if (!subject.closed) plan.popup_weight = hit_weight(subject.direction);
  const bool same_side = (action.side != 0) == ((subject.unit_flags & 0xff) != 0);
  // The override flag lifts both bars, closed and same side, but not the disabled one below.
  if (!action.override_flag && (subject.closed || same_side)) return plan;
  if (subject.disabled) return plan;
  plan.cry_voice = subject.secondary.other_cry ? kOtherCry : kCry;
  plan.cry_record = subject.secondary.record_id != 0 ? subject.secondary.record_id : subject.record_id;
  return plan;
}

}  // namespace tobiro::battle::act
