// A target's own commands in its action: its HP change shows on its gauge
// and footer and pops over it, a little before the effect reaches it when
// the action spreads its pop-ups.
#include <algorithm>
#include <cmath>

#include "battle/act/subject_reaction.h"
#include "battle/act/tracks.h"
#include "battle/act/value_change.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// Bits of the side word that present_hp tests. The player bit is tested first, so a unit with both
// bits set moves the player gauge only.
constexpr std::uint32_t kPlayerSide = 1;
constexpr std::uint32_t kValet = 2;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kOwnCollisionDelay = 0.05;

// The HP a collision of a knockback cost a unit, shown `time` seconds after
// the start; the target's own collision follows its own pop-up a moment
// later.
void present_collision(Interface::interface_t& iface, const std::shared_ptr<driver::has_push_t>& start,
                       const damage_record_t& damage, double time, std::int32_t own_unit)
{
  // The target's own collision at time 0 shows at 0.05 s, and one at 0.2 s shows at 0.25 s. Other
  // units keep their time.
  if (damage.unit_id == own_unit) time = std::max(kFrame, time + kOwnCollisionDelay);
  std::shared_ptr<driver::has_push_t> at = start;
  // At time 0 the command hangs on the start itself, with no wait node between.
  if (time > 0.0) at = start->push(iface.make_wait_time(time));
  const hp_change_t change{damage.hp_before, damage.hp_after, damage.max_hp, damage.change, damage.pinched, 0};
  present_hp(iface, at, hp_target_t{damage.unit_id, damage.party_flags, damage.area}, &change, 0.0);
}

}  // namespace

// The signed whole number that pops up for a change. A capped change goes by the sign of its delta
// alone; an uncapped one takes the special values only when the new HP has reached 0 or the
// maximum.
std::int32_t shown_change(const hp_change_t& change, bool capped)
{
  // The clamp comes before the cast because converting a double outside the int32 range is
  // undefined; 2e9 still fits. The cast drops the fraction.
  const auto whole = [](double value) { return static_cast<std::int32_t>(std::clamp(value, -2e9, 2e9)); };
  // A loss shown this way is at least all the old HP, and keeps any excess: old 30 with delta -50
  // gives -50, with delta -20 it gives -30.
  const double lost_all = std::min(change.delta, -change.old_value);
  // The same for a gain: old 80 of 100 with delta 50 gives 50, with delta 5 it gives 20.
  const double filled = std::max(change.delta, change.max_hp - change.old_value);
  if (capped && change.delta < 0.0) return whole(lost_all);
  if (capped && change.delta > 0.0) return whole(filled);
  if (!capped && change.delta < 0.0 && change.new_value <= 0.0) return whole(lost_all);
  if (!capped && change.delta > 0.0 && change.new_value >= change.max_hp) return whole(filled);
  // Truncating both ends first keeps the number in step with whole HP values: 10.2 to 8.9 gives 8
  // - 10 = -2, though the real difference is -1.3.
  return whole(change.new_value) - whole(change.old_value);
}

// Splits a change into a number shown at once and a later gain of `extra`. The extra is taken out
// of the first number, so the two add up to the shown change: -20 with extra 5 pops -25, then 5.
hp_popups_t hp_popups(const hp_change_t* hp, double extra)
{
  hp_popups_t popups;
  if (hp) {
    double value = shown_change(*hp, hp->pinched);
    if (extra > 0.0) value -= extra;
    // Without an extra even a change of 0 pops. With one, a remainder under half a point is
    // dropped: a change of 5 with extra 5 shows only the later 5.
    if (extra <= 0.0 || std::fabs(value) >= 0.5) popups.now = value;
  }
  if (extra > 0.0) popups.later = extra;
  return popups;
}

// How far ahead of the effect the pop-up starts. The highest share wins when several bits are set:
// for a lead-in of 0.8 s, 0x20 gives 0.8, 0x40 gives 0.4, 0x80 gives 0.2, and 0x60 gives 0.8.
double hp_spread(std::uint8_t presentation_flags, double lead_in)
{
  if (presentation_flags & 0x20) return lead_in;
  if (presentation_flags & 0x40) return lead_in / 2.0;
  if (presentation_flags & 0x80) return lead_in / 4.0;
  return 0.0;
}

// Gauge and footer commands hang on the start as side branches. The result is the node of the
// first pop-up, or the start when none is shown at once; the later pop-up is not part of it, so
// callers do not wait for that one.
std::shared_ptr<driver::has_push_t> present_hp(Interface::interface_t& iface,
                                               const std::shared_ptr<driver::has_push_t>& start,
                                               const hp_target_t& target, const hp_change_t* hp, double extra)
{
  std::shared_ptr<driver::has_push_t> result = start;
  if (hp) {
    if (target.side & kPlayerSide)
      start->push(Interface::hud_command::update_pc_gauge(iface, hp->new_value, hp->max_hp, false));
    else if (target.side & kValet)
      start->push(Interface::hud_command::update_valet_gauge(iface, target.unit, hp->new_value, hp->max_hp));
    start->push(iface.footer_hp(target.unit, hp->new_value, hp->max_hp, hp->kind));
  }
  const hp_popups_t popups = hp_popups(hp, extra);
  if (popups.now)
    result =
        start->push(Interface::pop_number(iface, target.unit, target.place, std::fabs(*popups.now), *popups.now < 0.0));
  // This wait follows `result`, so it counts from the start itself when the first number was left
  // out.
  if (popups.later)
    result->push(iface.make_wait_time(kAfterHpPopup))
        ->push(Interface::pop_number(iface, target.unit, target.place, *popups.later, false));
  return result;
}

// Returns whether the target's own HP change or extra was shown. Only then does `start` move, to
// the wait behind the pop-up; on false the caller's node is unchanged.
bool emit_subject(const subject_t& subject, Interface::interface_t& iface, std::shared_ptr<driver::has_push_t>& start,
                  const action_t& action)
{
  if (!start) return false;
  if (subject.knockback_damage) present_collision(iface, start, *subject.knockback_damage, 0.0, subject.unit_id);
  // Walks the chain of pile-ups; each link can hurt two units, and both show at that link's own
  // start time. A null record is skipped.
  for (const pileup_t* pile = subject.pileup.get(); pile; pile = pile->pileup.get())
    for (const damage_record_t* damage : {pile->first_damage.get(), pile->second_damage.get()})
      if (damage) present_collision(iface, start, *damage, pile->start, subject.unit_id);
  // Collisions alone do not count as shown, so they never move the start.
  if (!subject.hp_change && subject.extra <= 0.0) return false;
  const hp_target_t target{subject.unit_id, subject.unit_flags,
                           (action.rect_flags & 1) ? subject.area : subject.area_end};
  start = present_hp(iface, start, target, subject.hp_change ? &*subject.hp_change : nullptr, subject.extra)
              ->push(iface.make_wait_time(kAfterHpPopup));
  return true;
}

bool schedule_subject(subject_t& subject, Interface::interface_t& iface, action_waits_t& tracks,
                      timing_record_t& timing, const action_t& action)
{
  const double spread = hp_spread(action.presentation_flags, timing.t6 - timing.t0);
  // With t0 at 1.0 and t6 at 1.8 the lead-in is 0.8 s; flag 0x40 halves it, so the pop-up starts
  // at 1.4.
  std::shared_ptr<driver::has_push_t> start = wait_time_for(tracks.cue_waits, timing.t6 - spread);
  // emit_subject moves `start` by reference, so the follow-up gauges and the weighted pop-up below
  // come after the HP pop-up's wait whenever HP was shown.
  const subject_followup_t plan = plan_followup(subject, action, emit_subject(subject, iface, start, action));
  if (plan.mp_gauge)
    start->push(Interface::hud_command::update_mp_gauge(iface, subject.vitals->mp.after, subject.vitals->mp.maximum,
                                                        plan.mp_immediate));
  if (plan.tp_gauge)
    start->push(Interface::hud_command::update_tp_gauge(iface, subject.unit_id, subject.vitals->tp.after,
                                                        subject.vitals->tp.maximum, false));
  if (plan.dp_gauge) start->push(Interface::hud_command::update_dp_gauge(iface, subject.vitals->dp.after, false));
  if (plan.popup_weight) start->push(pop_weighted(iface, subject.area_end, subject.unit_id, *plan.popup_weight));
  // The cry takes its own wait at the impact point, so neither the spread nor the pop-up's wait
  // shifts it.
  if (plan.cry_voice)
    wait_time_for(tracks.cue_waits, time_point(timing, kImpactPoint))
        ->push(iface.speak_list({Interface::voice_candidate_t{plan.cry_record, 0, *plan.cry_voice}}, {}));
  return plan.shown;
}

}  // namespace tobiro::battle::act
