/*
 * Lays one battle action out as a schedule of timed nodes for the stage to play.
 * build_presentation() opens the action in the context, makes its tracks, and lets the helpers
 * push nodes onto the cue waits and the main waits. The opening camera work and the charge come
 * first because they may move the tracks on; the motion then fixes action.timing, which later
 * steps read to place voices, effects, waits and end markers. The helpers share action, context
 * and these tracks, so their order of calls is part of the result.
 */
#include "battle/act/action_presentation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "battle/act/action_timing.h"
#include "battle/act/fallen_units.h"
#include "battle/act/flight_presentations.h"
#include "battle/act/motion_table.h"
#include "battle/act/presentation_helpers.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/act/value_change.h"
#include "battle/act/voice_lines.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/warp.h"
#include "platform/d3dx9_math.h"
#include "puppet/anime_defs.h"
#include "runtime/driver.h"
#include "shell/settings.h"

namespace tobiro::battle::act {

namespace {

using logic::skill_bit;

constexpr double kSettle = 0.3;
constexpr double kChargeLength = 0.75;
constexpr double kBlockerTail = 0.2;
constexpr double kWarpEndMarker = 0.005;
constexpr double kEndMarkerTail = 0.4;
constexpr double kCameraLead = 0.2;
constexpr std::int32_t kChargeEffectA = 10;
constexpr std::int32_t kChargeEffectB = 11;
constexpr std::int32_t kChargeVoice = 8;
constexpr std::int32_t kAttackVoice = 5;
constexpr std::int32_t kCellsEffect = 80;
constexpr std::uint32_t kPlayerSide = 1;
constexpr std::uint32_t kSideByte = 0xFF;
constexpr std::uint32_t kCameraWork = 1u << 9;
constexpr std::uint32_t kRegardsPartyFlag = 1u << 28;
// Passed where a look-at has no height to give. NaN compares unequal even to itself, so a test for
// it needs std::isnan rather than ==.
constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();

struct regard_t {
  std::int32_t unit = 0;
  h_rect_t<int> area{};
};

h_rect_t<int> user_area_after(const action_t& action) { return action.user_moved ? action.new_area : action.user_area; }

// A subject missed when it was not excused and no hit landed; shown on
// behalf of another record when one answers for it.
void sort_subjects(action_t& action)
{
  // Both lists borrow pointers that action.subjects owns, so the subjects must stay alive while
  // the lists are used. A miss is tested first, so a missed subject with a secondary record goes
  // to missed alone.
  for (const auto& subject : action.subjects) {
    if (!subject) continue;
    if (subject->state == 0 && !subject->forced_out)
      action.missed.push_back(subject.get());
    else if (subject->secondary.record_id != 0)
      action.secondary_subjects.push_back(subject.get());
  }
}

// A user on the player's side is its own target. Otherwise the action's regard fields are the
// default and the loop runs on without a break, so the last subject on the player's side wins:
// with units 4 and 7 in that order, 7.
regard_t regard_target(const action_t& action)
{
  if (action.user_subject.unit_flags & kPlayerSide) return {action.user_id, user_area_after(action)};
  regard_t target{action.regard_unit, action.regard_rect};
  for (const auto& subject : action.subjects)
    if (subject && (subject->unit_flags & kPlayerSide)) target = {subject->unit_id, subject->area_end};
  return target;
}

// The camera's part of one build.
class camera_t {
 public:
  camera_t(Interface::interface_t& iface_, action_t& action_, context_t& context_, regard_t target_)
      : iface(iface_), action(action_), context(context_), target(target_)
  {
  }

  // Chooses the opening camera move; the first case that matches wins. A user on the player's side
  // is looked at without a claim, so pending stays true and end_if_pending() may still act.
  void lead_in()
  {
    const std::uint32_t side = action.user_subject.unit_flags;
    const bool branch = (side & kPlayerSide) || (side & kCameraWork) || skill_bit(action.skill, 82, 2);
    if (branch && (side & kPlayerSide)) {
      end_regard()->push(look_at(action.user_area, kNoHeight));
      context.regarding = false;
      return;
    }
    if (branch && skill_bit(action.skill, 86, 1)) {
      approach();
      return;
    }
    // The context is asked before branch is tested, so it can also take the lead for a user with
    // no camera work of its own.
    if (context.restore_regard(lead())) {
      settle();
      return;
    }
    if (!branch) return;
    if (skill_bit(action.skill, 81, 2) && (unit_flag_word(action.user_subject.unit_record) & kRegardsPartyFlag)) {
      for (const auto& subject : action.subjects)
        if (subject && (subject->unit_flags & kPlayerSide)) {
          end_regard()->push(look_at(subject->area, 0.0f));
          claim();
          return;
        }
    } else if (skill_bit(action.skill, 82, 2)) {
      end_regard();
      context.regarding = false;
    }
  }

  // The camera turns to the targets once the motion reaches them.
  void after_motion(const timing_record_t& timing)
  {
    if (!skill_bit(action.skill, 86, 2)) return;
    // Needs the timing that lay_out_motion() has filled. The turn starts 0.2 ahead of t1 but never
    // before 0: a t1 of 1.0 gives 0.8, and 0.1 gives 0.
    const tail_t at = wait_time_for(action.tracks.cue_waits, std::max(0.0, timing.t1 - kCameraLead));
    if (action.regard_settle == 0) {
      at->push(iface.end_regard())->push(iface.make_wait_time(0.0));
    } else {
      std::optional<D3DXVECTOR3> centre;
      // With this bit the camera takes the centre of a sphere around the aimed area and the places
      // where the subjects end up. Without it, or when no sphere can be computed, it takes the
      // left top cell of the aimed area.
      if (skill_bit(action.skill, 87, 5)) {
        const h_rect_t<int> aimed = action.target_area.value_or(action.user_area);
        std::vector<D3DXVECTOR3> points{point_of(aimed, 0.0f)};
        for (const auto& subject : action.subjects)
          if (subject) points.push_back(point_of(subject->area_end, half_height(subject->unit_id)));
        centre = sphere_centre(points);
      }
      const tail_t ended = at->push(iface.end_regard());
      if (centre) {
        // The vector keeps height in y and the second cell axis in z, so z is passed before y.
        ended->push(iface.look_at_cell(centre->x, centre->z, centre->y));
      } else {
        const h_rect_t<int> aimed = action.target_area.value_or(action.user_area);
        ended->push(iface.look_at_cell_int(aimed.left, aimed.top, kNoHeight, kNoHeight));
      }
    }
    claim();
  }

  void end_if_pending()
  {
    // A claim made by lead_in() or after_motion() has cleared pending, so this acts only when
    // neither of them claimed the regard.
    if (!pending || !skill_bit(action.skill, 87, 3)) return;
    end_regard();
    claim();
  }

  bool pending = true;

 private:
  void approach()
  {
    if (action.regard_settle == 0) {
      end_regard()->push(iface.make_wait_time(0.0));
    } else {
      std::optional<D3DXVECTOR3> centre;
      // When the 86, 2 bit is set, after_motion() turns the camera later, so the opening looks at
      // the user alone. Here the subjects count with their starting area, there with area_end.
      if (skill_bit(action.skill, 87, 5) && !skill_bit(action.skill, 86, 2)) {
        std::vector<D3DXVECTOR3> points{point_of(action.user_area, half_height(action.user_id))};
        for (const auto& subject : action.subjects)
          if (subject) points.push_back(point_of(subject->area, half_height(subject->unit_id)));
        centre = sphere_centre(points);
      }
      if (centre)
        end_regard()->push(iface.look_at_cell(centre->x, centre->z, centre->y));
      else
        end_regard()->push(look_at(action.user_area, half_height(action.user_id)));
    }
    settle();
    claim();
  }

  tail_t lead() const { return action.tracks.cue_waits.base; }
  tail_t end_regard() { return lead()->push(iface.end_regard()); }
  void settle() { advance(action.tracks, kSettle); }

  // Records in the context the target chosen before the build, not the area just looked at, and
  // keeps end_if_pending() from acting.
  void claim()
  {
    context.regard_position = target.area;
    context.regard_unit = target.unit;
    context.regarding = true;
    pending = false;
  }

  std::shared_ptr<Interface::callback_t> look_at(const h_rect_t<int>& area, float height)
  {
    return iface.look_at_rect(area.left, area.top, area.right, area.bottom, height);
  }

  float half_height(std::int32_t unit) { return iface.actor_extent(unit, 0.0f).second / 2.0f; }

  static D3DXVECTOR3 point_of(const h_rect_t<int>& area, float height)
  {
    const float_pair centre = rect_center(area);
    return D3DXVECTOR3(centre.x, height, centre.y);
  }

  // Callers seed the list with one point, so it is never empty. A negative HRESULT becomes
  // nullopt, which sends them to their plain look-at.
  static std::optional<D3DXVECTOR3> sphere_centre(const std::vector<D3DXVECTOR3>& points)
  {
    D3DXVECTOR3 centre;
    float radius = 0.0f;
    if (D3DXComputeBoundingSphere(points.data(), static_cast<std::uint32_t>(points.size()), sizeof(D3DXVECTOR3),
                                  &centre, &radius) < 0)
      return std::nullopt;
    return centre;
  }

  Interface::interface_t& iface;
  action_t& action;
  context_t& context;
  regard_t target;
};

void turn_user(Interface::interface_t& iface, action_t& action)
{
  if (action.motion_id == kNoUserMotion || action.user_dir < 0) return;
  const bool lean = (action.user_subject.unit_flags & kPlayerSide) == 0;
  action.tracks.cue_waits.base->push(
      iface.turn(action.user_id, static_cast<std::uint32_t>(action.user_dir), lean, false));
}

// Effect 10 or 11 at the user before its motion, which then starts later.
void charge(Interface::interface_t& iface, action_t& action, const context_t& context)
{
  const info::skillinf_t& skill = action.skill;
  if (action.flight || skill_bit(skill, 86, 3) || context.token) return;
  std::int32_t effect = 0;
  // Effect A wins when both sets of bits match, and the 85, 1 bit holds back only effect B. A
  // skill with both 85, 2 and 85, 1 still shows A.
  if (skill_bit(skill, 85, 2) || skill_bit(skill, 84, 0))
    effect = kChargeEffectA;
  else if ((skill_bit(skill, 85, 0) || skill_bit(skill, 81, 4)) && !skill_bit(skill, 85, 1))
    effect = kChargeEffectB;
  if (effect == 0) return;
  const tail_t lead = action.tracks.cue_waits.base;
  const subject_t& user = action.user_subject;
  if (effect == kChargeEffectB && skill_bit(skill, 80, 7) && !user.disabled)
    lead->push(iface.speak_list({Interface::voice_candidate_t{user.record_id, 0, kChargeVoice}}, {}));
  lead->push(Interface::play_singly(iface, effect, action.user_area, action.user_id, action.user_area));
  // Moves the tracks on by 0.75, so the motion laid out afterwards begins after the charge.
  advance(action.tracks, kChargeLength);
}

// The moments of the user's animation. An order list written by hand may
// carry its own moments; they stand in when the stage knows no animation
// of any length (the rules never fill them, so a missing animation still
// gives an all-zero timing).
anim_moments_t user_anim_moments(Interface::interface_t& iface, const action_t& action, const std::string& name)
{
  const bool none = action.motion_id == kNoUserMotion;
  if (none) return {};
  const anim_moments_t moments = acting_unit_timing(iface, none, name, action);
  // A sprite's stand-in animation has no length worth a timeline.
  if (moments.a3 >= std::numeric_limits<double>::epsilon()) return moments;
  // These moments are still the carried ones: lay_out_motion() calls this function for an
  // argument, which is evaluated before the new timing is assigned over action.timing.
  const timing_record_t& carried = action.timing;
  return {carried.t0, carried.t1, carried.t2, carried.t8, 0};
}

// The user's own motion. A user that first walks into place holds the
// walk's motion while it walks and starts its own when the walk ends.
void play_user_motion(Interface::interface_t& iface, action_waits_t& tracks, std::int32_t user, const std::string& name,
                      const timing_record_t& timing)
{
  const tail_t origin = tracks.main_waits.base;
  const timing_record_t::user_move_t* walk = timing.user_move.get();
  if (!walk) {
    origin->push(iface.play_animation(user, name, 0, timing.from_start ? 0.0 : timing.t8, nullptr));
    return;
  }
  if (!walk->motion.empty()) origin->push(iface.play_animation(user, walk->motion, 0, walk->start, nullptr));
  // Both motions hang from the same origin. With a walk->start of 0.6 the walk's motion is given
  // 0.6 and the user's own follows a wait of 0.6; an empty walk motion drops the first but keeps
  // the wait.
  origin->push(iface.make_wait_time(walk->start))
      ->push(iface.play_animation(user, name, 0, timing.from_start ? 0.0 : walk->motion_time, nullptr));
}

// The user's motion as chosen, and whether a flight motion was found.
struct laid_out_t {
  std::string name;
  bool thrown = false;
};

// Fills action.timing in a fixed order: opening_timing() sets it, the motion's declare() runs on
// it, close_timing() finishes it, and the nodes pushed here are placed by its moments after that.
// Placing them earlier would use moments that may still change.
laid_out_t lay_out_motion(Interface::interface_t& iface, action_t& action, context_t& context)
{
  const motion_t* own = find_motion(action.motion_id, action.user_subject.record_id);
  const flight_t* flight = action.flight.get();
  const motion_t* thrown =
      flight ? find_motion(flight_motion_id(action.motion_id, flight->blurred), action.user_subject.record_id)
             : nullptr;
  const user_motion_t chosen = choose_user_motion(own, thrown, skill_bit(action.skill, 84, 4));
  timing_record_t& timing = action.timing;
  std::optional<flight_shift_t> shift;
  // A flight whose motion is not in the table gives no shift, and the action is laid out as not
  // thrown.
  if (thrown) shift = flight_shift_t{flight->distance, flight->flight_factor};
  timing = opening_timing(user_anim_moments(iface, action, chosen.name), shift, (action.presentation_flags & 2) == 0);
  if (own || thrown) action.stamp = next_presentation_stamp();
  // A thrown unit that lands takes the place of the user's own parts.
  const bool own_parts = own && (!thrown || flight->outcome != 0);
  if (own_parts) own->declare(context, action, timing);
  close_timing(timing, thrown != nullptr);
  action_waits_t& tracks = action.tracks;
  if (!action.cells.empty()) {
    Interface::singly_targets_t targets;
    for (const auto& [x, y] : action.cells) targets.push_back({0, h_rect_t<int>{x, y, x + 1, y + 1}});
    wait_time_for(tracks.cue_waits, timing.t1)
        ->push(play_singly_list(iface, kCellsEffect, action.user_area, targets))
        ->push(iface.play_se(u"ef228", 1.0f));
  }
  if (action.motion_id == kNoUserMotion)
    wait_time_for(tracks.cue_waits, timing.t5)->push(iface.play_se(u"ef014", 1.0f));
  if (!chosen.name.empty()) play_user_motion(iface, tracks, action.user_id, chosen.name, timing);
  if (own_parts) own->play(tracks, context, action, timing, thrown != nullptr);
  return {chosen.name, thrown != nullptr};
}

// The user's unit record lets it speak. A user that cannot act speaks no
// line of its own.
constexpr std::uint32_t kHasVoicesFlag = 1u << 21;
constexpr std::int32_t kMissedAllVoice = 3;

// When every target was missed and one of them could have been hit, the
// user speaks its line for a miss once the motion is over.
void missed_all_voice(Interface::interface_t& iface, action_t& action, int shown, int quiet)
{
  // The counts hold what schedule_subject() returned for the subjects, so an action without
  // subjects has quiet at 0 and stays silent.
  if (quiet == 0 || shown != 0 || action.user_subject.disabled) return;
  if (!(unit_flag_word(action.user_subject.unit_record) & kHasVoicesFlag)) return;
  const bool reachable = std::any_of(action.subjects.begin(), action.subjects.end(), [](const auto& subject) {
    return subject && subject->state != 0 && !subject->closed;
  });
  if (!reachable) return;
  wait_time_for(action.tracks.cue_waits, action.timing.t3)
      ->push(iface.speak_list({Interface::voice_candidate_t{action.user_subject.record_id, 0, kMissedAllVoice}}, {}));
}

// Each warping action takes the next number; a run of actions without a
// warp starts the count again.
void number_warp(action_t& action)
{
  // The count outlives a build and is shared by the whole process, so numbers follow the order of
  // calls: two warps in a row get 0 and 1, and after an action without a warp the next gets 0
  // again.
  static std::int32_t warp_serial = 0;
  if (!action.warp) {
    warp_serial = 0;
    return;
  }
  action.warp->value = warp_serial++;
}

void attack_voice(Interface::interface_t& iface, action_t& action, bool thrown)
{
  if (action.user_subject.disabled || (!thrown && action.motion_id != kPlainAttackMotion)) return;
  wait_time_for(action.tracks.cue_waits, action.timing.t5)
      ->push(iface.speak_list({Interface::voice_candidate_t{action.user_subject.record_id, 0, kAttackVoice}}, {}));
}

// While the action's own end has not come, nobody can skip it.
void input_blocker(Interface::interface_t& iface, action_t& action)
{
  if (settings::BtlSkipEnable != 0 || skill_bit(action.skill, 77, 4)) return;
  // The stage is handed a weak reference, and the strong one moves into the callback, whose node
  // ends the block: with t2 at 1.0 and t8 at 1.4 it sits at 1.6. The weak reference has to be made
  // first, since the token is empty after the move.
  auto token = std::make_shared<int>(0);
  action.tracks.cue_waits.base->push(iface.block_skip(std::weak_ptr<const void>(token)));
  const timing_record_t& timing = action.timing;
  wait_time_for(action.tracks.cue_waits, std::max(timing.t2, timing.t8) + kBlockerTail)
      ->push(iface.callback(std::move(token)));
}

// Every unit of the action stays busy until the action's end.
void unit_waits(Interface::interface_t& iface, action_t& action, context_t& context, std::shared_ptr<int> keep_alive)
{
  // A fresh stopper gathers one wait for the user, one for each subject present and the callback
  // at t8, which takes over keep_alive. That move comes last because the waits before it still
  // need the pointer.
  context.link_a = std::make_shared<driver::stopper_t>();
  const tail_t origin = action.tracks.main_waits.base;
  context.link_a->before.push_back(origin->push(iface.unit_wait(action.user_id, keep_alive)));
  for (const auto& subject : action.subjects)
    if (subject) context.link_a->before.push_back(origin->push(iface.unit_wait(subject->unit_id, keep_alive)));
  context.link_a->before.push_back(
      wait_time_for(action.tracks.main_waits, action.timing.t8)->push(iface.callback(std::move(keep_alive))));
}

void end_marker(Interface::interface_t& iface, action_t& action, context_t& context, const std::string& motion)
{
  if (!(action.user_subject.unit_flags & kSideByte) || motion.empty()) return;
  const timing_record_t& timing = action.timing;
  // With t7 at 1.0 and t8 at 1.2 the marker falls at 1.4; with a warp it falls just behind t7, at
  // 1.005, whatever t8 is.
  const double at = action.warp ? timing.t7 + kWarpEndMarker : std::max(timing.t8, timing.t7 + kEndMarkerTail);
  context.link_b = std::make_shared<driver::stopper_t>();
  context.link_b->before.push_back(wait_time_for(action.tracks.main_waits, at)->push(iface.callback(nullptr)));
}

}  // namespace

// Returns the base of the main waits, or null when the context does not begin the action.
// number_warp() has run by then, so such an action still counts in the warp numbering.
tail_t build_presentation(action_t& action, context_t& context)
{
  Interface::interface_t& iface = *context.iface;
  number_warp(action);
  std::vector<std::int32_t> targets;
  for (const auto& subject : action.subjects)
    if (subject) targets.push_back(subject->unit_id);
  const tail_t start = context.begin_action(action.user_id, targets, action.group, action.warp != nullptr);
  if (!start) return nullptr;
  action.tracks = make_tracks(iface, start);
  // Shared by the fade of a hidden user and the unit waits, then given away to unit_waits() near
  // the end, so nothing may use it after that call.
  auto keep_alive = std::make_shared<int>(0);
  sort_subjects(action);
  collect_fallen(action);
  // A user hidden when the action plays stays out of sight while it lasts.
  if (const auto user = action.participants.find(action.user_id);
      user != action.participants.end() && user->second.marked)
    action.tracks.cue_waits.base->push(iface.fade_while(action.user_id, keep_alive, false, false, 0));
  camera_t camera(iface, action, context, regard_target(action));
  camera.lead_in();
  if (action.warp) context.queue(action.tracks.cue_waits.base, action.user_id, action.warp);
  turn_user(iface, action);
  charge(iface, action, context);
  const laid_out_t motion = lay_out_motion(iface, action, context);
  camera.after_motion(action.timing);
  camera.end_if_pending();
  attack_voice(iface, action, motion.thrown);

  action_waits_t& tracks = action.tracks;
  timing_record_t& timing = action.timing;
  for (const auto& subject : action.subjects) {
    if (!subject) continue;
    schedule_voices(*subject, iface, tracks, timing, action, 0.0);
    // Each stacked record is offset by its own start as it stands; nothing is added up along the
    // chain.
    for (const pileup_t* pileup = subject->pileup.get(); pileup; pileup = pileup->pileup.get())
      schedule_voices(*pileup, iface, tracks, timing, action, pileup->start);
  }
  schedule_voices(action.user_subject, iface, tracks, timing, action, 0.0);
  if (action.flight) present_flight(*action.flight, iface, tracks, timing, action.serial);
  if (action.flight_b) present_scatter(*action.flight_b, iface, tracks, timing, action.serial);
  if (action.extra_presentation)
    present_extra(*action.extra_presentation, iface, tracks, action.user_area, skill_bit(action.skill, 85, 3));
  int shown = 0;
  int quiet = 0;
  for (const auto& subject : action.subjects)
    if (subject) ++(schedule_subject(*subject, iface, tracks, timing, action) ? shown : quiet);
  // The user is scheduled after the subjects and its result is dropped, so it does not enter the
  // counts that missed_all_voice() judges by.
  schedule_subject(action.user_subject, iface, tracks, timing, action);
  missed_all_voice(iface, action, shown, quiet);
  for (const auto& suborder : action.suborders)
    if (suborder) play_suborder(*suborder, iface, tracks, timing);
  present_fallen_units(iface, tracks, timing, action);
  if (context.token) context.flush_pending(wait_time_for(tracks.cue_waits, timing.t8));
  input_blocker(iface, action);
  unit_waits(iface, action, context, std::move(keep_alive));
  end_marker(iface, action, context, motion.name);
  hold_after_action(iface, tracks, timing, action, context);
  return tracks.main_waits.base;
}

}  // namespace tobiro::battle::act
