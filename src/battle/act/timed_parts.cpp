#include "battle/act/timed_parts.h"

#include <algorithm>
#include <cmath>

#include "battle/act/part_args.h"
#include "battle/act/target_lists.h"
#include "battle/act/timed_parts_2.h"
#include "battle/act/timed_parts_3.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/commands.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::uint32_t kAtUser = 0x200000;
constexpr std::uint32_t kPlain = 0x400000;
constexpr std::uint32_t kPlaced = 0x800000;
constexpr std::uint32_t kKeepSize = 0x8000000;
constexpr std::int32_t kDamagePose = 6;
constexpr double kRevealLead = 0.25;
constexpr const char* kAnswerMotion = "FIRE";

void push_after(const tail_t& start, std::shared_ptr<driver::node_t> command)
{
  if (start && command) start->push(std::move(command));
}

// The size of a unit's side in cells.
std::int32_t side_of(const h_rect_t<int>& area) { return std::max(1, area.right - area.left); }

bool is_direction(std::int32_t direction) { return direction >= 0 && direction < 8; }

}  // namespace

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
      if (auto part = make_timed_part_2(kind, args)) return part;
      return make_timed_part_3(kind, args);
  }
}

se_t::se_t(part_args_t& args)
    : sound(args.next_text()), volume(args.next_float(1.0f)), graded_alt(args.next_bool(false))
{
}

void se_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_t&, const motion_t&,
                 bool) const
{
  if (graded_alt) {
    const auto graded = graded_targets(action);
    const bool strong =
        std::any_of(graded.begin(), graded.end(), [](const subject_t* s) { return s->state >= 3 || s->special; });
    if (strong) {
      const bool own_flag = (action.user_subject.unit_flags & 0xFF) != 0;
      push_after(starts.sub, ctx.iface->play_se(own_flag ? u"sb022" : u"ef073", 1.0f));
      return;
    }
  }
  push_after(starts.sub, ctx.iface->play_se(sound, volume));
}

voice_t::voice_t(part_args_t& args) : voice(args.next_uint(0)), speaker(args.next_int(0)) {}

std::int32_t voice_speaker(std::int32_t speaker, const action_t& action)
{
  const subject_t& user = action.user_subject;
  const std::int32_t who = speaker != 0 ? speaker : user.record_id;
  if (who == 2) return user.disabled ? 0 : action.partner_record;
  if (user.record_id == who) return user.disabled ? 0 : who;
  for (const auto& subject : action.subjects)
    if (subject && subject->record_id == who) return subject->disabled ? 0 : who;
  return who;
}

void voice_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_t&, const motion_t&,
                    bool) const
{
  const std::int32_t who = voice_speaker(speaker, action);
  if (who == 0) return;
  push_after(starts.sub, ctx.iface->speak(who, static_cast<std::int32_t>(voice), {}));
}

singly_t::singly_t(part_args_t& args) : singly(args.next_uint(0)) {}

void singly_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_t&, const motion_t&,
                     bool) const
{
  if (singly == 0) return;
  push_after(starts.sub, Interface::play_singly(*ctx.iface, static_cast<std::int32_t>(singly), action.user_area,
                                                action.user_id, action.user_area));
}

void preload_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_t&, const motion_t&,
                      bool) const
{
  if (action.preload.empty()) return;
  std::vector<std::int32_t> kinds = std::move(action.preload);
  action.preload.clear();
  push_after(starts.sub, ctx.iface->preload(std::move(kinds)));
}

hitmark_t::hitmark_t(part_args_t& args) : mark(args.next_uint(0)), at_user((args.flags & kAtUser) != 0) {}

std::vector<hitmark_play_t> hitmark_plays(std::uint32_t mark, bool at_user, action_t& action)
{
  if (mark == 0) return {};
  const bool to_user = at_user || action.marks_at_user;
  const bool strong_variants = mark == 52 || mark == 53;
  const auto graded = graded_targets(action);
  if (graded.size() == 1 && !to_user) {
    const subject_t& target = *graded.front();
    std::uint32_t chosen = mark;
    if (strong_variants && target.special)
      chosen = 51;
    else if (strong_variants && target.state >= 3)
      chosen = 50;
    return {{chosen, {{target.unit_id, target.area}}, true}};
  }
  const h_rect_t<int> user_end = user_area_end(action);
  if (!strong_variants) {
    hitmark_play_t all{mark, {}, false};
    for (const subject_t* target : graded)
      all.targets.emplace_back(target->unit_id, to_user ? user_end : target->area_end);
    return {all};
  }
  hitmark_play_t weak{mark, {}, false};
  hitmark_play_t strong{50, {}, false};
  for (const subject_t* target : graded)
    (target->state < 3 ? weak : strong).targets.emplace_back(target->unit_id, to_user ? user_end : target->area_end);
  std::vector<hitmark_play_t> plays;
  if (!weak.targets.empty()) plays.push_back(std::move(weak));
  if (!strong.targets.empty()) plays.push_back(std::move(strong));
  return plays;
}

void hitmark_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_t&, const motion_t&,
                      bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  for (const hitmark_play_t& play : hitmark_plays(mark, at_user, action)) {
    const auto id = static_cast<std::int32_t>(play.mark);
    if (play.single) {
      push_after(starts.sub, Interface::play_singly(iface, id, action.user_area, play.targets.front().first,
                                                    play.targets.front().second));
    } else {
      const Interface::volume_filter_t filter = [stage = &iface](Interface::rs_volume_t& volume, std::int32_t unit) {
        return Interface::stage_volume_filter(*stage, volume, unit);
      };
      push_after(starts.sub, Interface::play_singly_multi(iface, id, action.user_area, play.targets, filter));
    }
  }
}

damage_t::damage_t(part_args_t& args) : reactions(args.next_int(3)), motion_offset(args.next_int(0)) {}

std::int32_t reaction_motion(std::int32_t motion_offset)
{
  const std::int64_t number = std::int64_t{motion_offset} + 11;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(number, 11, 111));
}

void damage_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_t& timing,
                     const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  const double d = std::max(timing.point_c - t, 0.5);
  std::shared_ptr<int> show_hold;
  double latest_start = 0.0;
  const auto reveal = [&](const subject_t& target) {
    if (!target.active && !target.active_now) return;
    if (!show_hold) show_hold = std::make_shared<int>(0);
    starts.sub->push(iface.make_wait_time(timing.point_b - t - kRevealLead))
        ->push(iface.show(target.unit_id, show_hold, {}, {}, 0));
  };
  const auto release_shown = [&] {
    if (!show_hold) return;
    const double release = std::max(latest_start, std::min(std::max(timing.end - 0.25, timing.point_c), d - 0.075));
    starts.sub->push(iface.make_wait_time(release))->push(iface.callback(std::move(show_hold)));
  };
  if (reactions == 0) {
    for (const auto& target : action.subjects)
      if (target) reveal(*target);
    release_shown();
    return;
  }
  const auto graded = graded_targets(action);
  const auto listed = listed_targets(action);
  if (graded.empty() && listed.empty()) return;
  for (subject_t* target : graded) {
    const bool damaged = target->hp_change && target->hp_change->delta < 0.0;
    if ((reactions & 2) && target->direction != -1)
      push_after(starts.sub, iface.turn(target->unit_id, static_cast<std::uint32_t>(target->direction), false, false));
    if ((reactions & 1) && (damaged || !target->closed)) {
      const std::int32_t number = reaction_motion(motion_offset);
      const double start = std::isnan(target->stamp) ? d : std::max(target->stamp + timing.last, d);
      if (iface.has_record_flag(target->unit_id)) {
        push_after(starts.sub, iface.motion(target->unit_id, number, {}, nullptr, true));
      } else if (target->unit_id == action.user_id) {
        starts.sub->push(iface.motion(target->unit_id, number, {}, nullptr, true))
            ->push(iface.make_wait_time(start))
            ->push(iface.reset_animation(target->unit_id));
      } else {
        starts.sub->push(iface.make_wait_time(start))->push(iface.motion(target->unit_id, number, {}, nullptr, true));
        latest_start = std::max(latest_start, start);
      }
    }
    if (damaged && !(reactions & 8)) {
      auto token = std::make_shared<int>(0);
      starts.sub->push(iface.motion(target->unit_id, kDamagePose, token, nullptr, true))
          ->push(Interface::hold(iface, target->unit_id, token));
    }
    reveal(*target);
  }
  for (subject_t* target : listed) {
    const std::int32_t turn_dir = target->direction;
    if ((reactions & 2) && turn_dir != -1)
      push_after(starts.sub, iface.turn(target->unit_id, static_cast<std::uint32_t>(turn_dir), false, false));
    if (!(reactions & 1)) continue;
    const double e = (std::isnan(target->stamp) ? timing.point_c : timing.last + target->stamp) - timing.point_b;
    const double a = std::max(e, 0.625);
    const double b = std::max(e, 1.0);
    if (target->support == 0 || target->support == target->record_id) {
      push_after(starts.sub, iface.play_animation(target->unit_id, kAnswerMotion, 0, a, nullptr));
    } else {
      // A supporter that stands on the stage answers in the target's place;
      // one shown only as a satellite still sounds.
      if (target->support_unit != 0) {
        if (turn_dir != -1)
          push_after(starts.sub, iface.turn(target->support_unit, static_cast<std::uint32_t>(turn_dir), false, false));
        push_after(starts.sub, iface.play_animation(target->support_unit, kAnswerMotion, 0, b, nullptr));
      }
      starts.sub->push(iface.make_wait_time(0.1))->push(iface.play_se(u"ef228", 1.0f));
    }
    const std::uint32_t facing = is_direction(turn_dir) ? static_cast<std::uint32_t>((turn_dir + 4) % 8) : 8u;
    push_after(starts.sub, iface.step(target->unit_id, horizontal_t<int>{target->area.left, target->area.top}, facing,
                                      Interface::step_heights_t{0.0f, 0.0f}, Interface::step_times_t{0.1, 0.2},
                                      rect_center(target->area_end), nullptr, a));
  }
  release_shown();
}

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
  if (!plain && !listed && !graded) user = true;
}

void step_t::declare(context_t&, action_t&, double, timing_t& timing) const { timing.stepped = true; }

void step_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_t& timing,
                   const motion_t&, bool follow_up) const
{
  if (follow_up) return;
  Interface::interface_t& iface = *ctx.iface;
  double end_point = until == 1   ? timing.step_extension + timing.point_b
                     : until == 2 ? timing.point_d
                     : until == 3 ? timing.point_c
                                  : timing.last;
  end_point = std::min(end_point + margin, timing.last);
  const double back_delay = std::max(end_point - t, 0.0);
  const auto scaled = [](float value, const h_rect_t<int>& area, std::uint32_t flags) {
    const std::int32_t side = side_of(area);
    if (side > 1) return value * std::sqrt(static_cast<float>(side));
    if (flags & (0x400 | 0x4 | 0x8)) return value * std::sqrt(2.0f);
    return value;
  };
  const Interface::step_heights_t heights{0.0f, 0.0f};
  const Interface::step_times_t times{out_time, back_time};
  if (user) {
    const h_rect_t<int>& area = action.user_area;
    push_after(starts.main, iface.step(action.user_id, horizontal_t<int>{area.left, area.top},
                                       static_cast<std::uint32_t>(action.user_dir), heights, times,
                                       scaled(distance, area, action.user_subject.unit_flags), nullptr, back_delay));
  }
  if (!graded && !listed && !plain) return;
  const std::int32_t facing = action.user_dir;
  const std::uint32_t direction = is_direction(facing) ? static_cast<std::uint32_t>((facing + 4) % 8) : 8u;
  const h_rect_t<int> user_end = user_area_end(action);
  for (const auto& target : action.subjects) {
    if (!target) continue;
    const bool is_graded = target->state >= 2 && !target->ungraded;
    const bool matches = is_graded ? graded : target->support != 0 ? listed : plain;
    if (!matches) continue;
    const horizontal_t<int> cell{target->area.left, target->area.top};
    if (placed) {
      float_pair common = rect_center(user_end);
      const std::int32_t difference = side_of(target->area) - side_of(user_end);
      if (difference > 0) {
        common.x -= difference * 0.5f;
        common.y -= difference * 0.5f;
      }
      const float_pair centre = rect_center(target->area);
      const float_pair aim{centre.x + (common.x - centre.x) * pull, centre.y + (common.y - centre.y) * pull};
      push_after(starts.main, iface.step(target->unit_id, cell, direction, heights, times, aim, nullptr, back_delay));
    } else {
      push_after(starts.main, iface.step(target->unit_id, cell, direction, heights, times,
                                         scaled(distance, target->area, target->unit_flags), nullptr, back_delay));
    }
  }
}

}  // namespace tobiro::battle::act
