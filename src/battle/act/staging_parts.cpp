/*
 * Turns a kind number and its arguments into a timed part, which later pushes its commands onto
 * the start nodes of an action's tracks. make_staging_part picks the class, and a part with
 * arguments reads them in its constructor, so apply works from settled fields. The user move also
 * has a declare step, which pushes time points back by the walking time; its apply measures the
 * walk against a timing record of the same type. Alpha and scale parts find their units through
 * chosen_units, uses of darkness draw keys from one counter, and passive motions and bogey pauses
 * hand a token to a callback behind a wait.
 */
#include "battle/act/staging_parts.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "battle/act/part_args.h"
#include "battle/act/target_lists.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::uint32_t kUser = 0x200000;
constexpr std::uint32_t kPlain = 0x400000;
// NaN is unequal even to itself, so a test with == cannot find this marker; it takes std::isnan.
constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kValetFlash = 11;

// The participants a choice reaches: the user first, then the targets of
// the chosen classes in order.
std::vector<std::int32_t> chosen_units(const participant_choice_t& choice, const action_t& action)
{
  // Duplicates are kept: a user who is also a chosen target is listed twice and gets two commands.
  std::vector<std::int32_t> units;
  if (choice.user) units.push_back(action.user_id);
  for (const auto& target : action.subjects) {
    if (!target) continue;
    // The grade is asked before the support. A target in state 2 with support set follows
    // choice.graded, and choice.listed has no say; with ungraded set, the same target follows
    // choice.listed, or choice.plain if its support is 0.
    const bool graded = !target->ungraded && target->state >= 2;
    const bool chosen = graded ? choice.graded : target->support != 0 ? choice.listed : choice.plain;
    if (chosen) units.push_back(target->unit_id);
  }
  return units;
}

}  // namespace

// An unknown kind, 25 among them, returns null before any argument is read. Kinds 19 and 22 take
// no arguments and leave args untouched as well.
std::shared_ptr<const part_t> make_staging_part(std::uint32_t kind, part_args_t& args)
{
  switch (kind) {
    case 14:
      return std::make_shared<user_move_t>(args);
    case 18:
      return std::make_shared<alpha_t>(args);
    case 19:
      return std::make_shared<valets_flash_t>();
    case 20:
      return std::make_shared<recipro_t>(args);
    case 21:
      return std::make_shared<scale_t>(args);
    case 22:
      return std::make_shared<end_regard_t>();
    case 23:
      return std::make_shared<resume_music_t>(args);
    case 24:
      return std::make_shared<dark_t>(args);
    case 26:
      return std::make_shared<passive_anime_t>(args);
    case 27:
      return std::make_shared<pause_bogey_t>(args);
    default:
      return nullptr;
  }
}

// The listed and graded bits count only together with kPlain. So kUser alone reaches just the
// user, and kPlain alone just the plain targets.
participant_choice_t::participant_choice_t(std::uint32_t flags)
    : user((flags & kUser) != 0),
      plain((flags & kPlain) != 0),
      listed((flags & kPlain) && (flags & kIfListed)),
      graded((flags & kPlain) && (flags & kIfGraded))
{
  // Without kUser and kPlain all four are false, whatever the other bits say, and the choice then
  // means everyone. Flags of 0 therefore reach the user and all three classes.
  if (!user && !plain && !listed && !graded) user = plain = listed = graded = true;
}

double move_delay_for(const action_t& action)
{
  const float_pair from = rect_center(action.user_area);
  const float_pair to = rect_center(user_area_end(action));
  // Widening before the subtraction keeps the difference in double. Centres 3 cells apart across
  // and 4 down give a distance of 5 and so 0.5 s.
  const double distance = std::hypot(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y);
  // Half a second per five cells, worked out in this order so that the
  // times match the motion data's.
  return distance > 0.0 ? distance / 5.0 * 0.5 : 0.0;
}

// Members are initialised in the order the class declares them, not in the order of this list.
// Moving a field in the header would therefore change which argument it receives; the same holds
// for the other parts that read arguments.
user_move_t::user_move_t(part_args_t& args)
    : until_point(args.next_int(1)),
      until_offset(args.next_double(0.0)),
      move_value(args.next_float(0.0f)),
      move_flag(args.next_bool(false))
{
}

void user_move_t::declare(context_t&, action_t& action, double, timing_record_t& timing) const
{
  const double d = move_delay_for(action);
  // A user who stays in place leaves the record as it was, with no user_move entry made here.
  if (!(d > 0.0)) return;
  timing.move_delay = d;
  // Must come before t0 is moved, as it keeps the old value: with t0 at 1.0 and a walk of 0.5 s,
  // point_a_base is 1.0 and t0 becomes 1.5.
  timing.point_a_base = timing.t0;
  timing.t0 += d;
  timing.t1 += d;
  timing.t2 += d;
  timing.t3 += d;
  timing.t8 += d;
  timing.user_move = std::make_shared<timing_record_t::user_move_t>();
  timing.user_move->start = d;
  // t8 already includes the walk here, so taking d off again gives the length the action had
  // without it.
  timing.user_move->motion_time = timing.t8 - d;
  timing.user_move->motion = "READY";
  timing.user_move->play_mode = 3;
}

void user_move_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t,
                        timing_record_t& timing, const motion_t&, bool follow_up) const
{
  if (follow_up) return;
  Interface::interface_t& iface = *ctx.iface;
  // Any value outside 0 to 4, negative ones included, selects t8.
  const double point = until_point == 0   ? 0.0
                       : until_point == 1 ? timing.t0
                       : until_point == 2 ? timing.t1
                       : until_point == 3 ? timing.t6
                       : until_point == 4 ? timing.t2
                                          : timing.t8;
  // The offset cannot carry the walk past t8. With t0 at 1.5 as the point, an offset of 0.2, t8 at
  // 3.0 and t at 0.5, the end is 1.7 and the walk lasts 1.2 s; a t beyond the end gives 0 rather
  // than a negative time.
  const double end = std::min(point + until_offset, timing.t8);
  const double m = std::max(end - t, 0.0);
  const bool regarded = (action.user_subject.unit_flags & 1) != 0;
  if (regarded) starts.main->push(iface.regard(action.user_id));
  // Carried units get the same duration m as the user, so they arrive together, each at its own
  // end area.
  for (const auto& [unit, area_end] : action.carried)
    starts.main->push(iface.move2(unit, {area_end.left, area_end.top}, -1, m, false, 0.0f));
  const h_rect_t<int> end_area = user_area_end(action);
  auto moved =
      starts.main->push(iface.move2(action.user_id, {end_area.left, end_area.top}, -1, m, move_flag, move_value));
  if (!regarded) return;
  const float_pair centre = rect_center(end_area);
  // Chained to the node of the user's move, not to the start of the main track, so the regard
  // pushed above is ended behind the walk.
  moved->push(iface.end_regard())->push(iface.look_at_cell(centre.x, centre.y, kNoHeight));
}

alpha_t::alpha_t(part_args_t& args)
    : target_alpha(args.next_float(0.0f)),
      total(args.next_float(0.0f)),
      lead(args.next_float(0.0f)),
      tail(args.next_float(0.0f)),
      choice(args.flags)
{
}

void alpha_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                    const motion_t&, bool) const
{
  // Each command hangs directly on the sub track's start node, so the units change side by side
  // and not in a chain. If the choice reaches nobody, nothing is pushed.
  for (const std::int32_t unit : chosen_units(choice, action))
    starts.sub->push(ctx.iface->time_alpha(unit, target_alpha, total, lead, tail));
}

void valets_flash_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                           const motion_t&, bool) const
{
  for (const std::int32_t valet : action.valets)
    starts.sub->push(Interface::make_unit_singly_callback(kValetFlash, *ctx.iface, valet));
}

recipro_t::recipro_t(part_args_t& args)
    : target_mode(args.next_uint(0)),
      out_time(args.next_double(0.0)),
      hold_time(args.next_double(0.0)),
      back_time(args.next_double(0.0)),
      dx(args.next_float(0.0f)),
      dy(args.next_float(0.0f))
{
}

void recipro_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                      const motion_t&, bool follow_up) const
{
  if (follow_up) return;
  const h_rect_t<int> end_area = user_area_end(action);
  // Mode 1 aims at the centre of the target area, or of the user's own area when the action has
  // none. Other modes start from the corner cell of the user's end area, so there dx and dy alone
  // make the distance.
  float_pair point = target_mode == 1 ? rect_center(action.target_area.value_or(action.user_area))
                                      : grid_point_to_float({end_area.left, end_area.top});
  // A NaN offset means no shift on that axis; added, it would turn the whole coordinate into NaN.
  if (!std::isnan(dx)) point.x += dx;
  if (!std::isnan(dy)) point.y += dy;
  starts.main->push(
      ctx.iface->recipro(action.user_id, {end_area.left, end_area.top}, point, out_time, hold_time, back_time));
}

scale_t::scale_t(part_args_t& args)
    : target_scale(args.next_float(0.0f)),
      total(args.next_float(0.0f)),
      lead(args.next_float(0.0f)),
      tail(args.next_float(0.0f)),
      choice(args.flags)
{
}

void scale_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                    const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  const double lead_time = seconds_of(lead);
  const double tail_time = seconds_of(tail);
  for (const std::int32_t unit : chosen_units(choice, action)) {
    // The wait below hangs on the start node and not behind this change, so it already covers the
    // lead. With a total of 2, a lead of -0.25 and a tail of 0.5, the unit scales for 0.5 s,
    // starts back at 1.5 s and is done at 2 s. It returns to 1.0, not to a scale it had before.
    starts.sub->push(Interface::make_scale_callback(iface, unit, target_scale, lead_time));
    starts.sub->push(iface.make_wait_time(total - tail_time))
        ->push(Interface::make_scale_callback(iface, unit, 1.0f, tail_time));
  }
}

void end_regard_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                         const motion_t&, bool) const
{
  // Only the first target with bit 0 set counts. Without one, the end of the regard is not pushed
  // either.
  const auto regarded = std::find_if(action.subjects.begin(), action.subjects.end(),
                                     [](const auto& target) { return target && (target->unit_flags & 1); });
  if (regarded == action.subjects.end()) return;
  const h_rect_t<int>& area = (*regarded)->area_end;
  starts.sub->push(ctx.iface->end_regard())
      ->push(ctx.iface->look_at_rect(area.left, area.top, area.right, area.bottom, kNoHeight));
}

resume_music_t::resume_music_t(part_args_t& args) : music_mode(args.next_int(0)) {}

void resume_music_t::apply(const start_nodes_t& starts, context_t& ctx, action_t&, double, timing_record_t&,
                           const motion_t&, bool) const
{
  // Modes 1 and 2 are sent as 0 and 1; other values, the default 0 included, push nothing.
  if (music_mode != 1 && music_mode != 2) return;
  starts.sub->push(Interface::hud_command::music_mode(*ctx.iface, music_mode - 1));
}

dark_t::dark_t(part_args_t& args) : brightness(args.next_float(0.5f)), dark_time(args.next_float(0.0f)) {}

void dark_t::apply(const start_nodes_t& starts, context_t& ctx, action_t&, double, timing_record_t&, const motion_t&,
                   bool) const
{
  // Keys count down from the top so that they stay clear of the small
  // keys the screen orders name.
  static std::atomic<std::uint32_t> next_key{0xFFFFFFFFu};
  // Taken once per use and given to both commands below, so the closing one names the request the
  // first one made. The atomic decrement gives two threads different keys.
  const std::uint32_t key = next_key--;
  Interface::interface_t& iface = *ctx.iface;
  // The command takes darkness, the opposite of brightness: a brightness of 0.25 asks for 0.75.
  starts.sub->push(Interface::hud_command::dark(iface, static_cast<float>(1.0 - brightness), key))
      ->push(iface.make_wait_time(dark_time))
      ->push(Interface::hud_command::dark(iface, 0.0f, key));
}

passive_anime_t::passive_anime_t(part_args_t& args) : anime(args.next_int(0)), anime_time(args.next_double(0.0)) {}

void passive_anime_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                            const motion_t&, bool) const
{
  if (anime == 0) return;
  Interface::interface_t& iface = *ctx.iface;
  auto token = std::make_shared<int>(0);
  // The motion gets a weak reference and the callback after the wait gets the strong one. The weak
  // one has to be made first, because a moved-from token would give an empty reference.
  starts.sub->push(iface.motion(action.user_id, anime, std::weak_ptr<const void>(token), nullptr, false));
  starts.sub->push(iface.make_wait_time(anime_time))->push(iface.callback(std::move(token)));
}

// min() of a double is the smallest positive normal value, not the most negative one, so the
// default pause is practically zero yet still above it.
pause_bogey_t::pause_bogey_t(part_args_t& args) : duration(args.next_double(std::numeric_limits<double>::min())) {}

void pause_bogey_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                          const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  auto token = std::make_shared<int>(0);
  starts.sub->push(Interface::make_bogey_callback(iface, action.user_id, std::weak_ptr<const void>(token), 1))
      ->push(iface.make_wait_time(duration))
      ->push(iface.callback(std::move(token)));
}

}  // namespace tobiro::battle::act
