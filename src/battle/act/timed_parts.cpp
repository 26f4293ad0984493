/*
 * Turns a part's kind number and arguments into an object, and plays that object by pushing stage
 * commands after the start nodes its apply receives. Steps go on the main start node, the other
 * parts here on the sub one. The choices of speaker, hit marks, reaction motion and step reach are
 * made in free functions that push nothing themselves. Parts are const when applied, so what
 * changes is kept in the action: preload empties its list, and damage sets the reacted marks of
 * targets and of units along their pileup chains.
 */
#include "battle/act/timed_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "battle/act/part_args.h"
#include "battle/act/presentation_helpers.h"
#include "battle/act/target_lists.h"
#include "battle/act/effect_flight_parts.h"
#include "battle/act/staging_parts.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// Bits of a part's argument flags. kAtUser is read by both the hitmark and the step part, the
// other three by the step part alone.
constexpr std::uint32_t kAtUser = 0x200000;
constexpr std::uint32_t kPlain = 0x400000;
constexpr std::uint32_t kPlaced = 0x800000;
constexpr std::uint32_t kKeepSize = 0x8000000;
constexpr std::int32_t kDamagePose = 6;
// A hidden unit is shown this long before timing.t1.
constexpr double kRevealLead = 0.25;
constexpr const char* kAnswerMotion = "FIRE";
constexpr const char* kSupporterMotion = "SUPPORT";
constexpr std::int32_t kSupporterFace = 3;
// How far from its target a supporter shown as a satellite stands.
constexpr float kSupporterDistance = 3.75f;

// A null start or a null command is skipped, so callers can pass a command on without testing it.
void push_after(const tail_t& start, std::shared_ptr<driver::node_t> command)
{
  if (start && command) start->push(std::move(command));
}

// The size of a unit's side in cells.
std::int32_t side_of(const h_rect_t<int>& area) { return std::max(1, area.right - area.left); }

// The eight directions are 0 to 7; any other number, such as -1, means no direction.
bool is_direction(std::int32_t direction) { return direction >= 0 && direction < 8; }

}  // namespace

// The arguments are consumed as the part is constructed, so each kind must read them in its own
// fixed order.
std::shared_ptr<const part_t> make_timed_part(std::uint32_t kind, part_args_t& args)
{
  switch (kind) {
    case 1:
      return std::make_shared<step_t>(args);
    case 2:
      return std::make_shared<damage_t>(args);
    case 3:
      return std::make_shared<se_t>(args);
    case 4:
      return std::make_shared<hitmark_t>(args);
    case 15:
      return std::make_shared<voice_t>(args);
    case 17:
      return std::make_shared<singly_t>(args);
    case 31:
      return std::make_shared<preload_t>();
    default:
      // Flight parts are asked first and win if they know the kind; what the staging maker returns
      // is passed on as it is.
      if (auto part = make_effect_flight_part(kind, args)) return part;
      return make_staging_part(kind, args);
  }
}

// Members initialise in the order the class declares them, not the order written here, so the
// declaration must keep sound, volume, graded_alt for the arguments to land in the right fields.
se_t::se_t(part_args_t& args)
    : sound(args.next_text()), volume(args.next_float(1.0f)), graded_alt(args.next_bool(false))
{
}

void se_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                 const motion_t&, bool) const
{
  // With graded_alt, one graded target that is special or of state 3 or more is enough to replace
  // both the part's sound and its volume.
  if (graded_alt) {
    const auto graded = graded_targets(action);
    const bool strong =
        std::any_of(graded.begin(), graded.end(), [](const subject_t* s) { return s->state >= 3 || s->special; });
    if (strong) {
      // Only the low byte of the flags decides: 0x104 gives sb022, while 0x100 gives ef073.
      const bool own_flag = (action.user_subject.unit_flags & 0xFF) != 0;
      push_after(starts.sub, ctx.iface->play_se(own_flag ? u"sb022" : u"ef073", 1.0f));
      return;
    }
  }
  push_after(starts.sub, ctx.iface->play_se(sound, volume));
}

voice_t::voice_t(part_args_t& args) : voice(args.next_uint(0)), speaker(args.next_int(0)) {}

// Returns the record that speaks, or 0 for silence. Speaker 0 stands for the user, so with a user
// record of 7 the result is 7, or 0 if the user is disabled.
std::int32_t voice_speaker(std::int32_t speaker, const action_t& action)
{
  const subject_t& user = action.user_subject;
  const std::int32_t who = speaker != 0 ? speaker : user.record_id;
  // Tested before the user's own record, so 2 leads to the partner even when the user's record is
  // itself 2. It is the user's disabled flag that silences the partner.
  if (who == 2) return user.disabled ? 0 : action.partner_record;
  if (user.record_id == who) return user.disabled ? 0 : who;
  for (const auto& subject : action.subjects)
    if (subject && subject->record_id == who) return subject->disabled ? 0 : who;
  // A record that belongs to no participant has no disabled flag to check and speaks as asked.
  return who;
}

void voice_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                    const motion_t&, bool) const
{
  const std::int32_t who = voice_speaker(speaker, action);
  if (who == 0) return;
  push_after(starts.sub, ctx.iface->speak(who, static_cast<std::int32_t>(voice), {}));
}

singly_t::singly_t(part_args_t& args) : singly(args.next_uint(0)) {}

// The user's area is both source and target, as this singly has no other aim. Number 0 plays
// nothing.
void singly_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                     const motion_t&, bool) const
{
  if (singly == 0) return;
  push_after(starts.sub, Interface::play_singly(*ctx.iface, static_cast<std::int32_t>(singly), action.user_area,
                                                action.user_id, action.user_area));
}

void preload_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                      const motion_t&, bool) const
{
  if (action.preload.empty()) return;
  // The list is taken out of the action, so a second preload part of the same action finds it
  // empty and pushes nothing.
  std::vector<std::int32_t> kinds = std::move(action.preload);
  action.preload.clear();
  push_after(starts.sub, ctx.iface->preload(std::move(kinds)));
}

hitmark_t::hitmark_t(part_args_t& args) : mark(args.next_uint(0)), at_user((args.flags & kAtUser) != 0) {}

// Splits a mark into the plays it needs. Mark 0 gives none, and marks aimed at the user take the
// user's end area in place of each target's.
std::vector<hitmark_play_t> hitmark_plays(std::uint32_t mark, bool at_user, action_t& action)
{
  if (mark == 0) return {};
  const bool to_user = at_user || action.marks_at_user;
  // These two marks change with the result. A lone target gets 51 if special, else 50 from state 3
  // up; in a list only the state counts, and the strong mark is 50.
  const bool strong_variants = mark == 52 || mark == 53;
  const auto graded = graded_targets(action);
  if (graded.size() == 1 && !to_user) {
    const subject_t& target = *graded.front();
    std::uint32_t chosen = mark;
    if (strong_variants && target.special)
      chosen = 51;
    else if (strong_variants && target.state >= 3)
      chosen = 50;
    // A lone target is marked where it stands now (area), whereas the list plays below use
    // area_end.
    return {{chosen, {{target.unit_id, target.area}}, true}};
  }
  const h_rect_t<int> user_end = user_area_end(action);
  // An ordinary mark gives one play even when no target is graded, and its target list is then
  // empty. Marks 52 and 53 give no play in that case.
  if (!strong_variants) {
    hitmark_play_t all{mark, {}, false};
    for (const subject_t* target : graded)
      all.targets.emplace_back(target->unit_id, to_user ? user_end : target->area_end);
    return {all};
  }
  // For mark 52 with targets of state 2, 3 and 4, the first goes into a play of 52 and the other
  // two into a play of 50. Empty groups are dropped.
  hitmark_play_t weak{mark, {}, false};
  hitmark_play_t strong{50, {}, false};
  for (const subject_t* target : graded)
    (target->state < 3 ? weak : strong).targets.emplace_back(target->unit_id, to_user ? user_end : target->area_end);
  std::vector<hitmark_play_t> plays;
  if (!weak.targets.empty()) plays.push_back(std::move(weak));
  if (!strong.targets.empty()) plays.push_back(std::move(strong));
  return plays;
}

void hitmark_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                      const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  for (const hitmark_play_t& play : hitmark_plays(mark, at_user, action)) {
    const auto id = static_cast<std::int32_t>(play.mark);
    // A single play is built with exactly one target, so front() is valid here.
    if (play.single) {
      push_after(starts.sub, Interface::play_singly(iface, id, action.user_area, play.targets.front().first,
                                                    play.targets.front().second));
    } else {
      push_after(starts.sub, play_singly_list(iface, id, action.user_area, play.targets));
    }
  }
}

// reactions is a bit set: 1 plays the reaction motion, 2 turns the unit, 8 leaves out the damage
// pose. The default 3 does the first two and keeps the pose; 0 only reveals hidden units.
damage_t::damage_t(part_args_t& args) : reactions(args.next_int(3)), motion_offset(args.next_int(0)) {}

std::int32_t reaction_motion(std::int32_t motion_offset)
{
  // The sum is made in 64 bits so that an offset near the 32-bit limit cannot overflow before the
  // clamp. Offset 5 gives 16, -3 gives 11 and 200 gives 111.
  const std::int64_t number = std::int64_t{motion_offset} + 11;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(number, 11, 111));
}

namespace {

// One unit's reaction as the damage part plays it: a target, or a unit its
// flight pushed along.
struct reactor_t {
  std::int32_t unit = 0;
  // -1 means no turn.
  std::int32_t turn_dir = -1;
  // NaN means no time of its own; the reaction then starts at the common delay.
  double stamp = std::numeric_limits<double>::quiet_NaN();
  bool shown = false;
  bool damaged = false;
  bool reacting = false;
  // Points at the participant's own flag, which react sets once it has pushed a reaction motion;
  // not owned, and may be null.
  bool* reacted = nullptr;
};

// The units a target's flight damaged: itself when it took damage, and
// whoever a result record along its chain names.
std::set<std::int32_t> damaged_units(const subject_t& target, bool target_damaged)
{
  std::set<std::int32_t> damaged;
  if (target_damaged) damaged.insert(target.unit_id);
  // Null records are accepted, and only state 1 counts as damage. The set absorbs a unit that
  // several records name.
  const auto note = [&](const result_t* record) {
    if (record && record->state == 1) damaged.insert(record->unit_id);
  };
  note(target.result.get());
  for (const pileup_t* pileup = target.pileup.get(); pileup; pileup = pileup->pileup.get()) note(pileup->result.get());
  return damaged;
}

// Directions are eighths of a full turn in radians: 2 gives about 1.571. NaN stands for no
// direction.
float direction_angle(std::int32_t direction)
{
  return direction >= 0 && direction < 8 ? static_cast<float>(direction) * 6.2831855f * 0.125f
                                         : std::numeric_limits<float>::quiet_NaN();
}

// Where an actor stands now, in cells; NaN without an actor.
float_pair actor_cell(Interface::interface_t& iface, std::int32_t unit)
{
  const D3DXVECTOR3& at = iface.impl->actor_position(unit);
  return {world_to_grid_coord(at.x, static_cast<int>(stratum::current_floor_width()), false),
          world_to_grid_coord(at.z, static_cast<int>(stratum::current_floor_height()), true)};
}

}  // namespace

// Graded targets react first, each followed by the units along its pileup chain; then listed
// targets answer. The local lambdas share show_hold and latest_start, so release_shown has to come
// after the last react and reveal.
void damage_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
                     const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  // The common delay from this part's time t to t2, but at least 0.5: with t 1.0 and t2 1.2 it is
  // 0.5, not 0.2.
  const double d = std::max(timing.t2 - t, 0.5);
  std::shared_ptr<int> show_hold;
  double latest_start = 0.0;
  const auto reveal = [&](const tail_t& from, std::int32_t unit, bool shown) {
    if (!shown) return;
    // Created at the first unit revealed and shared by all of them, so that one callback can
    // release them together. While it is null there is nothing to release.
    if (!show_hold) show_hold = std::make_shared<int>(0);
    from->push(iface.make_wait_time(timing.t1 - t - kRevealLead))->push(iface.show(unit, show_hold, {}, {}, 0));
  };
  const auto release_shown = [&] {
    if (!show_hold) return;
    // The wait is at least the longest delay recorded by react.
    const double release = std::max(latest_start, std::min(std::max(timing.t3 - 0.25, timing.t2), d - 0.075));
    starts.sub->push(iface.make_wait_time(release))->push(iface.callback(std::move(show_hold)));
  };
  // Turn, motion, pose and reveal are each pushed on from itself, not on one another's tails, so
  // none waits for the one before it.
  const auto react = [&](const tail_t& from, const reactor_t& who) {
    if ((reactions & 2) && who.turn_dir != -1)
      push_after(from, iface.turn(who.unit, static_cast<std::uint32_t>(who.turn_dir), false, false));
    if ((reactions & 1) && (who.damaged || who.reacting)) {
      const std::int32_t number = reaction_motion(motion_offset);
      // The NaN test must come first, because std::max with NaN as its first argument returns NaN.
      // With stamp 0.2, t8 0.5 and d 0.5 the start is 0.7.
      const double start = std::isnan(who.stamp) ? d : std::max(who.stamp + timing.t8, d);
      // Three cases: a unit with the record flag gets the motion at once; the acting user gets it
      // at once and has its animation reset at start; anyone else waits until start, and only that
      // wait counts towards latest_start.
      if (iface.has_record_flag(who.unit)) {
        push_after(from, iface.motion(who.unit, number, {}, nullptr, true));
      } else if (who.unit == action.user_id) {
        from->push(iface.motion(who.unit, number, {}, nullptr, true))
            ->push(iface.make_wait_time(start))
            ->push(iface.reset_animation(who.unit));
      } else {
        from->push(iface.make_wait_time(start))->push(iface.motion(who.unit, number, {}, nullptr, true));
        latest_start = std::max(latest_start, start);
      }
      if (who.reacted) *who.reacted = true;
    }
    if (who.damaged && !(reactions & 8)) {
      // The pose and the hold pushed after it share this token, which ties the two together.
      auto token = std::make_shared<int>(0);
      from->push(iface.motion(who.unit, kDamagePose, token, nullptr, true))
          ->push(Interface::hold(iface, who.unit, token));
    }
    reveal(from, who.unit, who.shown);
  };
  // Without reactions every participant is considered for the reveal, graded or not.
  if (reactions == 0) {
    for (const auto& target : action.subjects)
      if (target) reveal(starts.sub, target->unit_id, target->active || target->active_now);
    release_shown();
    return;
  }
  const auto graded = graded_targets(action);
  const auto listed = listed_targets(action);
  if (graded.empty() && listed.empty()) return;
  for (subject_t* target : graded) {
    // hp_change may be null, and only a negative delta is damage; a gain or zero is not.
    const bool took_damage = target->hp_change && target->hp_change->delta < 0.0;
    reactor_t own{target->unit_id, target->direction,
                  target->stamp,   target->active || target->active_now,
                  took_damage,     !target->closed || target->has_record(),
                  &target->reacted};
    if (!target->pileup) {
      react(starts.sub, own);
      continue;
    }
    const std::set<std::int32_t> damaged = damaged_units(*target, took_damage);
    // A target with a pileup chain reacts even if it is closed and has no record. Its damage is
    // read again from the set, since a record further along the chain may name it.
    own.reacting = true;
    own.damaged = damaged.contains(target->unit_id);
    react(starts.sub, own);
    double running = d;
    for (pileup_t* pileup = target->pileup.get(); pileup; pileup = pileup->pileup.get()) {
      // Each wait hangs on the sub start, not on the previous one, so running is a total delay.
      // Taking the maximum keeps a later link from reacting before an earlier one: with d 0.5 and
      // contacts 0.3 and 0.2 both wait 0.8.
      running = std::max(running, pileup->contact + d);
      const tail_t after = starts.sub->push(iface.make_wait_time(running));
      react(after, reactor_t{pileup->id, pileup->turn_dir, 0.0, pileup->active || pileup->active_now,
                             damaged.contains(pileup->id), true, &pileup->reacted});
    }
  }
  // The two lists are filtered independently, so a graded target with a support is handled here as
  // well.
  for (subject_t* target : listed) {
    const std::int32_t turn_dir = target->direction;
    if ((reactions & 2) && turn_dir != -1)
      push_after(starts.sub, iface.turn(target->unit_id, static_cast<std::uint32_t>(turn_dir), false, false));
    if (!(reactions & 1)) continue;
    const double e = (std::isnan(target->stamp) ? timing.t2 : timing.t8 + target->stamp) - timing.t1;
    // Minimum lengths for the answer: an e of 0.4 gives a 0.625 and b 1.0, while an e of 0.8 gives
    // 0.8 and 1.0.
    const double a = std::max(e, 0.625);
    const double b = std::max(e, 1.0);
    // A support equal to the target's own record means it answers for itself; otherwise another
    // unit answers and a sound follows 0.1 later.
    if (target->support == 0 || target->support == target->record_id) {
      push_after(starts.sub, iface.play_animation(target->unit_id, kAnswerMotion, 0, a, nullptr));
    } else {
      answer_for(iface, starts.sub, *target, b);
      starts.sub->push(iface.make_wait_time(0.1))->push(iface.play_se(u"ef228", 1.0f));
    }
    // The step faces opposite to the turn, so 1 becomes 5 and 6 becomes 2; 8 is passed when there
    // is no direction.
    const std::uint32_t facing = is_direction(turn_dir) ? static_cast<std::uint32_t>((turn_dir + 4) % 8) : 8u;
    push_after(starts.sub, iface.step(target->unit_id, horizontal_t<int>{target->area.left, target->area.top}, facing,
                                      Interface::step_heights_t{0.0f, 0.0f}, Interface::step_times_t{0.1, 0.2},
                                      rect_center(target->area_end), nullptr, a));
  }
  release_shown();
}

// The satellite stands kSupporterDistance from the centre of the target's end area, at the
// target's direction angle. That angle is NaN when the direction is not 0 to 7.
satellite_t damage_t::supporter_satellite(const subject_t& target, double duration)
{
  const float angle = direction_angle(target.direction);
  const world_point centre = rect_to_world(target.area_end);
  const D3DXVECTOR3 offset = Interface::polar_point(angle, 0.0f, kSupporterDistance);
  satellite_t satellite;
  satellite.race = target.support;
  satellite.position = {centre.x + offset.x, centre.y + offset.y, centre.z + offset.z};
  satellite.angle = angle;
  satellite.motion = kSupporterMotion;
  satellite.face_count = kSupporterFace;
  satellite.duration = duration;
  satellite.fade_in = 0.2;
  satellite.fade_out = 0.3;
  return satellite;
}

void damage_t::answer_for(Interface::interface_t& iface, const tail_t& from, const subject_t& target, double b)
{
  // No supporter on the stage, so a satellite is shown instead. It is computed now and copied into
  // the callback, but iface is captured by reference and must still exist when the callback runs.
  if (target.support_unit == 0) {
    from->push(iface.callback_function(
        [&iface, satellite = supporter_satellite(target, b)] { satellite_shower()->show(iface, satellite); }));
    return;
  }
  // The supporter on the stage turns, answers and darts at the target and
  // back, holding its answer until its step is over.
  const std::int32_t supporter = target.support_unit;
  auto hold = std::make_shared<int>(0);
  tail_t tail = from;
  if (is_direction(target.direction))
    tail = tail->push(iface.turn(supporter, static_cast<std::uint32_t>(target.direction), false, false));
  tail->push(iface.play_animation(supporter, kAnswerMotion, 0, b, hold));
  // The supporter's position is read while the commands are being built, not when the step plays.
  const float_pair origin = actor_cell(iface, supporter);
  const float_pair aim = rect_center(target.area_end);
  const float dx = aim.x - origin.x;
  const float dy = aim.y - origin.y;
  // Without an actor position or a target centre there is no step to make, but the hold must still
  // be released for the answer.
  if (std::isnan(dx) || std::isnan(dy)) {
    tail->push(iface.callback(std::move(hold)));
    return;
  }
  // The length is the straight distance and the angle gets a quarter turn added: dx 3 and dy 4
  // give length 5 and angle 0.927 + 1.571 = 2.498.
  tail->push(iface.step(supporter, origin, std::atan2(dy, dx) + 1.5707964f, Interface::step_return_point_t{},
                        Interface::step_heights_t{0.0f, 0.0f}, Interface::step_times_t{0.1, 0.2},
                        std::sqrt(dx * dx + dy * dy), nullptr, Interface::step_target_t{}, b))
      ->push(iface.callback(std::move(hold)));
}

// For units larger than one cell the reach grows with the side: side 2 and pull 0.45 give 0.95, or
// about 1.2 in an odd (diagonal) direction. The sign of pull is put back last, so -0.45 gives
// -0.95.
float step_reach(float pull, std::int32_t side, bool keep_size, std::int32_t user_dir)
{
  if (side <= 1 || keep_size) return pull;
  float reach = static_cast<float>(side) + std::fabs(pull) - 1.5f;
  if (is_direction(user_dir) && user_dir % 2 == 1) reach *= std::cbrt(2.0f);
  return std::copysign(reach, pull);
}

// The listed and graded bits count only together with kPlain, so plain is set whenever either of
// them is. As in se_t, the declared member order must match the argument order.
step_t::step_t(part_args_t& args)
    : distance(args.next_float(0.0f)),
      lateral(args.next_float(std::numeric_limits<float>::quiet_NaN())),
      out_time(args.next_double(0.1)),
      back_time(args.next_double(std::numeric_limits<double>::quiet_NaN())),
      margin(args.next_double(0.25)),
      until(args.next_int(1)),
      pull(args.next_float(0.45f)),
      user((args.flags & kAtUser) != 0),
      plain((args.flags & kPlain) != 0),
      listed((args.flags & kPlain) && (args.flags & kIfListed)),
      graded((args.flags & kPlain) && (args.flags & kIfGraded)),
      placed((args.flags & kPlaced) != 0),
      keep_size((args.flags & kKeepSize) != 0)
{
  // A step that names no target group moves the user: flags 0 and kAtUser act alike, while kPlain
  // alone leaves the user standing.
  if (!plain && !listed && !graded) user = true;
}

void step_t::declare(context_t&, action_t&, double, timing_record_t& timing) const { timing.from_start = true; }

void step_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
                   const motion_t&, bool follow_up) const
{
  // A follow-up does not repeat the step.
  if (follow_up) return;
  Interface::interface_t& iface = *ctx.iface;
  double end_point = until == 1 ? timing.t9 + timing.t1 : until == 2 ? timing.t6 : until == 3 ? timing.t2 : timing.t8;
  // The margin cannot carry the end past t8: with until 3, t2 1.0, margin 0.25 and t8 1.1 the end
  // is 1.1, and from t 0.6 the delay is 0.5. An end already past gives 0.
  end_point = std::min(end_point + margin, timing.t8);
  const double back_delay = std::max(end_point - t, 0.0);
  // The two hop heights of the step grow with a big or flying unit; the
  // second, when not given, is the stage's three quarters of the first.
  const auto heights_of = [&](const h_rect_t<int>& area, std::uint32_t flags) {
    const std::int32_t side = side_of(area);
    float factor = 1.0f;
    if (side > 1)
      factor = std::sqrt(static_cast<float>(side));
    else if (flags & (0x400 | 0x4 | 0x8))
      factor = std::sqrt(2.0f);
    // A side of 4 doubles both heights. A lateral that was not given is NaN and stays NaN through
    // the product, so the step can still tell it is absent.
    return Interface::step_heights_t{distance * factor, lateral * factor};
  };
  const auto reach_of = [&](const h_rect_t<int>& area) {
    // The user's direction decides the diagonal factor for targets too.
    return step_reach(pull, side_of(area), keep_size, action.user_dir);
  };
  const Interface::step_times_t times{out_time, back_time};
  if (user) {
    const h_rect_t<int>& area = action.user_area;
    push_after(
        starts.main,
        iface.step(action.user_id, horizontal_t<int>{area.left, area.top}, static_cast<std::uint32_t>(action.user_dir),
                   heights_of(area, action.user_subject.unit_flags), times, reach_of(area), nullptr, back_delay));
  }
  if (!graded && !listed && !plain) return;
  const std::int32_t facing = action.user_dir;
  const std::uint32_t direction = is_direction(facing) ? static_cast<std::uint32_t>((facing + 4) % 8) : 8u;
  const h_rect_t<int> user_end = user_area_end(action);
  for (const auto& target : action.subjects) {
    if (!target) continue;
    const bool is_graded = target->state >= 2 && !target->ungraded;
    // Each target falls into one group, graded before listed before plain, so a graded target with
    // a support moves only if graded is set.
    const bool matches = is_graded ? graded : target->support != 0 ? listed : plain;
    if (!matches) continue;
    const horizontal_t<int> cell{target->area.left, target->area.top};
    const Interface::step_heights_t heights = heights_of(target->area, target->unit_flags);
    if (placed) {
      float_pair common = rect_center(user_end);
      const std::int32_t difference = side_of(target->area) - side_of(user_end);
      // A target wider than the user has the common point moved back by half the difference on
      // both axes: side 3 against side 1 moves it by 1.
      if (difference > 0) {
        common.x -= difference * 0.5f;
        common.y -= difference * 0.5f;
      }
      const float_pair centre = rect_center(target->area);
      // pull is the share of the way to the common point: from 9 towards 5 with 0.45 the aim is
      // 7.2; 0 stays and 1 arrives.
      const float_pair aim{centre.x + (common.x - centre.x) * pull, centre.y + (common.y - centre.y) * pull};
      push_after(starts.main, iface.step(target->unit_id, cell, direction, heights, times, aim, nullptr, back_delay));
    } else {
      push_after(starts.main, iface.step(target->unit_id, cell, direction, heights, times, reach_of(target->area),
                                         nullptr, back_delay));
    }
  }
}

}  // namespace tobiro::battle::act
