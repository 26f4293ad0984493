/*
 * Turns the numbered parts of an action's presentation into stage commands. A part reads its
 * arguments once in its constructor; after that, declare adds the time it needs to the timing
 * record and apply hangs its commands on the main or sub start node. For blow_t the two are tied
 * together: declare writes the pile-up schedule into the action and apply reads it back, so
 * declare has to run first. Partners and satellites are reached through slots.
 */
#include "battle/act/effect_flight_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "battle/act/part_args.h"
#include "battle/act/presentation_helpers.h"
#include "battle/act/target_lists.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/range_layout.h"
#include "battle/logic/range_offsets.h"
#include "battle/logic/skill_fields.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/effect_paths.h"
#include "battle/stage/effect_tables.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "foundation/data_name.h"
#include "foundation/utf_text.h"
#include "puppet/implement.h"
#include "puppet/locater.h"
#include "puppet/puppet.h"
#include "runtime/driver.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::act {

namespace {

constexpr std::uint32_t kFromTargetArea = 0x40000;
constexpr std::uint32_t kOnLocater = 0x1000000;
constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kWarpSingly = 41;
constexpr std::int32_t kLandingSingly = 40;
constexpr double kLandingPause = 0.05;
constexpr float kDropHeight = 60.0f;
constexpr float kSatelliteDistance = 3.75f;
constexpr float kSupportTurn = 0.6981317f;
// These yaws are radians added to the user's facing: 224 degrees beside another partner and 136
// degrees alone, which is 44 degrees to either side of a half turn. kSupportTurn is 40 degrees.
constexpr float kYawBesidePartner = 3.9095376f;
constexpr float kYawAlone = 2.3736477f;

using node_ptr = std::shared_ptr<driver::node_t>;

bool is_direction(std::int32_t direction) { return direction >= 0 && direction < 8; }

horizontal_t<int> corner(const h_rect_t<int>& area) { return {area.left, area.top}; }

// The one-shot effect from the area to one unit standing on it.
node_ptr singly_on(Interface::interface_t& iface, std::int32_t singly, const h_rect_t<int>& area, std::int32_t unit)
{
  return play_singly_list(iface, singly, area, {{unit, area}});
}

// Puts every rider of a participant on its start or end cell.
void place_riders(Interface::interface_t& iface, const tail_t& start, const subject_t& carrier, bool at_end)
{
  // Riders go to their own recorded cells, not to the carrier's, so each keeps its place relative
  // to it.
  for (const auto& [rider, moved] : carrier.moved_units)
    start->push(Interface::make_place_callback(iface, rider, corner(at_end ? moved.after : moved.before)));
}

float coordinate(std::int32_t low, std::int32_t high, std::int32_t size)
{
  // An edge of INT_MIN means no coordinate and gives NaN. Otherwise edges 4 and 6 with size 1 give
  // 5 - 0.5 = 4.5. The edges become floats before they are added, so the sum cannot overflow an
  // int.
  if (low == INT_MIN || high == INT_MIN) return std::numeric_limits<float>::quiet_NaN();
  return (static_cast<float>(low) + static_cast<float>(high)) / 2.0f - static_cast<float>(size) / 2.0f;
}

// The corner a unit of the size stands on when it is centred on the area.
float_pair centred_corner(const h_rect_t<int>& area, std::int32_t size)
{
  return {coordinate(area.left, area.right, size), coordinate(area.top, area.bottom, size)};
}

// The cells of the range `id` for the user's facing, laid out from the base
// area on the stage's floor; none without a range or a floor.
std::vector<float_pair> range_points(Interface::interface_t& iface, std::uint32_t id, const action_t& action,
                                     const h_rect_t<int>& base)
{
  // The user's width picks the range entry, and an area without width counts as one cell.
  const std::int32_t size = std::max(1, action.user_area.right - action.user_area.left);
  logic::rangeinf_t* entry = logic::find_range({static_cast<std::int32_t>(id), {}}, size);
  if (!entry || !iface.impl->floor) return {};
  const logic::cell_list_t cells = logic::range_layout(logic::range_offsets_sorted(entry, 0, action.user_dir), entry,
                                                       *iface.impl->floor, {base, false, std::nullopt});
  std::vector<float_pair> points;
  points.reserve(cells.size());
  for (const logic::cell_t& cell : cells) points.push_back(grid_point_to_float(cell));
  return points;
}

// Follows the locater of the first attach point of the user's puppet.
Interface::position_function_t locater_position(Interface::interface_t& iface, std::int32_t unit)
{
  const auto actor = iface.impl->find_actor(unit);
  // An empty function is returned when the actor, its puppet or the locater is missing, so the
  // effect gets no point to follow.
  if (!actor || !actor->puppet || !actor->puppet->implement) return {};
  std::shared_ptr<puppet::locater_t> locater = actor->puppet->implement->point_locater(0);
  if (!locater) return {};
  // The function shares ownership of the locater, which therefore lives as long as the function
  // does. While the locater has no position, the point is left as it was.
  return [locater](D3DXVECTOR3& point) {
    if (const D3DXVECTOR3* at = locater->position()) point = *at;
  };
}

}  // namespace

// Constructing a part consumes its arguments from args. An unknown kind returns null and leaves
// args untouched, so the caller has to check the result.
std::shared_ptr<const part_t> make_effect_flight_part(std::uint32_t kind, part_args_t& args)
{
  switch (kind) {
    case 5:
      return std::make_shared<effect_t>(args);
    case 9:
      return std::make_shared<shake_t>(args);
    case 12:
      return std::make_shared<warp_t>(args);
    case 16:
      return std::make_shared<blow_t>(args);
    case 25:
      return std::make_shared<support_t>(args);
    case 28:
      return std::make_shared<rise_t>(args);
    case 29:
      return std::make_shared<fall_t>(args);
    case 30:
      return std::make_shared<toss_t>(args);
    default:
      return nullptr;
  }
}

// Members are initialised in the order the class declares them, not in the order of this list. The
// declaration must therefore follow the order of the arguments, or the values land in the wrong
// members. The two flag tests consume no argument.
effect_t::effect_t(part_args_t& args)
    : effect_id(args.next_uint(0)),
      place(args.next_uint(logic::range_units_on_cells)),
      timed(args.next_bool(true)),
      from_target_area((args.flags & kFromTargetArea) != 0),
      on_locater((args.flags & kOnLocater) != 0)
{
}

void declare_effect_times(const std::array<double, 4>& times, double t, timing_record_t& timing)
{
  timing.t1 = times[1] + t;
  // The third time alone sets t2, never below the action's start.
  const double third = times[2];
  timing.t2 = std::max(0.0, (third < 0.0 ? 1.0 : 0.0) + t == 0.0 ? third + 0.5 : -third);
  // t3 and t8 are only ever raised. With times[3] at 1.2 and t at 0.5, a t3 of 1.0 becomes 1.7 and
  // one of 2.0 stays; t8 is then brought up to at least t3.
  timing.t3 = std::max(timing.t3, times[3] + t);
  timing.t8 = std::max(timing.t8, timing.t3);
}

void effect_t::declare(context_t&, action_t& action, double t, timing_record_t& timing) const
{
  // Without a target area the effect is measured from the user's own area, the same fallback apply
  // uses.
  const h_rect_t<int> base = from_target_area ? action.target_area.value_or(action.user_area) : action.user_area;
  declare_effect_times(
      Interface::effect_timing(static_cast<std::int32_t>(effect_id), action.user_area, rect_center(base)), t, timing);
}

void effect_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                     const motion_t&, bool) const
{
  // A follow kind other than 1 shows no effect; an action without a follow kind does.
  if (action.follow_kind && *action.follow_kind != 1) return;
  Interface::interface_t& iface = *ctx.iface;
  std::vector<float_pair> all;
  for (const subject_t* target : graded_targets(action)) all.push_back(rect_center(target->area));
  const h_rect_t<int> base = from_target_area ? action.target_area.value_or(action.user_area) : action.user_area;
  const Interface::source_placement_t source{action.user_area, action.user_subject.record_id,
                                             action.user_subject.unit_flags};
  // The list holds addresses of the vector's elements, so a vector must be filled completely
  // before it is passed here and must not grow while the list is in use.
  const auto pointers = [](const std::vector<float_pair>& points) {
    Interface::cell_point_list_t list;
    for (const float_pair& point : points) list.push_back(&point);
    return list;
  };
  const auto id = static_cast<std::int32_t>(effect_id);
  std::vector<float_pair> targets;
  // place selects where the effect appears, while the centres of the graded targets in all are
  // passed along in every case.
  switch (place) {
    case 0:
    case logic::range_units_on_cells:
      targets.push_back(rect_center(base));
      break;
    case logic::range_subject_centres:
      for (const auto& target : action.subjects)
        if (target) targets.push_back(rect_center(target->area));
      break;
    case logic::range_registered_objects:
    case logic::range_living_units:
      // Only graded targets with bit 1 of their flags set get a point, so the list can be empty
      // although all is not.
      for (const subject_t* target : graded_targets(action))
        if (target->unit_flags & 2) targets.push_back(rect_center(target->area));
      break;
    case logic::range_all_points:
    case logic::range_random_cell:
    case logic::range_random_unit_cell:
    case logic::range_sphere_centre:
      // These places spawn with the graded targets' centres in both lists and return early, so the
      // locater is never asked for here.
      starts.sub->push(
          Interface::spawn_effect(iface, id, source, action.user_dir, pointers(all), pointers(all), action.cells, {}));
      return;
    default:
      // Any other value is taken as a range id of its own, and its cells become the points.
      targets = range_points(iface, place, action, base);
      break;
  }
  // Without the locater flag the function stays empty, exactly as when no locater can be found.
  const Interface::position_function_t position =
      on_locater ? locater_position(iface, action.user_id) : Interface::position_function_t{};
  starts.sub->push(Interface::spawn_effect(iface, id, source, action.user_dir, pointers(targets), pointers(all),
                                           action.cells, position));
}

shake_t::shake_t(part_args_t& args) : strength(args.next_float(0.5f)), duration(args.next_double(0.5)) {}

void shake_t::apply(const start_nodes_t& starts, context_t& ctx, action_t&, double, timing_record_t&, const motion_t&,
                    bool) const
{
  starts.sub->push(ctx.iface->shake(strength, duration));
}

warp_t::warp_t(part_args_t& args) : warp_mode(args.next_uint(0)) {}

void warp_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                   const motion_t&, bool) const
{
  // Mode 1 is the departure from the start cell and mode 2 the arrival on the end cell; any other
  // mode does nothing.
  if (warp_mode != 1 && warp_mode != 2) return;
  Interface::interface_t& iface = *ctx.iface;
  for (const subject_t* target : graded_targets(action)) {
    const std::int32_t unit = target->unit_id;
    if (warp_mode == 1) {
      // The riders and the unit are put on their start cells first, so that the effect and the
      // launch begin from there.
      place_riders(iface, starts.main, *target, false);
      starts.main->push(Interface::make_place_callback(iface, unit, corner(target->area)))
          ->push(singly_on(iface, kWarpSingly, target->area, unit))
          ->push(iface.launch(unit, 1.0));
      continue;
    }
    tail_t start = starts.main;
    // Only a target with bit 0 of its flags set moves the camera. Its placing and landing then
    // hang after the camera commands, while other targets land straight from the main start.
    if (target->unit_flags & 1)
      start = start->push(iface.end_regard())
                  ->push(iface.look_at_cell_int(target->area_end.left, target->area_end.top, kNoHeight, 0.0f));
    place_riders(iface, start, *target, true);
    start->push(Interface::make_place_callback(iface, unit, corner(target->area_end)))
        ->push(iface.subside(unit, 1.0))
        ->push(iface.make_wait_time(kLandingPause))
        ->push(singly_on(iface, kWarpSingly, target->area_end, unit))
        ->push(singly_on(iface, kLandingSingly, target->area_end, unit));
  }
}

// The three arguments are the time per cell, whether a unit turns before it flies, and whether
// distance is damped by a cube root.
blow_t::blow_t(part_args_t& args)
    : cell_time(args.next_float(0.0f)), turn_first(args.next_bool(false)), cube_root(args.next_bool(false))
{
}

double blow_t::travel_time(horizontal_t<int> from, horizontal_t<int> to) const
{
  // With a cell_time of 0.1, a flight from (0,0) to (3,4) is 5 cells and takes 0.5 seconds. With
  // the cube root, 8 cells count as 2 and take 0.2 seconds, so long flights grow only slowly.
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double cells = std::sqrt(dx * dx + dy * dy);
  return (cube_root ? std::cbrt(cells) : cells) * cell_time;
}

double blow_t::bump_time(std::int32_t facing) const { return is_direction(facing) ? bump_factor : 0.0; }

namespace {

// One leg of a knock-back chain: the flight from F to T, which pushes the
// unit at `contact` along.
struct leg_t {
  horizontal_t<int> from;
  horizontal_t<int> to;
  const result_t* result;
};

// A flight crashes when it was blocked or never left its cell. A leg without a result never counts
// as a crash, even if it does not move.
bool is_crash(const leg_t& leg) { return leg.result && (leg.result->blocked || leg.from == leg.to); }

double squared(horizontal_t<int> a, horizontal_t<int> b)
{
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// Walks each target's chain of pile-ups, adding up the time until the last contact, and stores
// travel, ratio, contact and start in every pile for apply.
void blow_t::declare(context_t&, action_t& action, double, timing_record_t& timing) const
{
  // Targets fly side by side, so the action lasts as long as the longest
  // chain, not as long as all of them in a row.
  double longest = 0.0;
  const double bump = bump_time(action.user_dir);
  for (const auto& target : action.subjects) {
    if (!target) continue;
    leg_t leg{corner(target->area), corner(target->area_end), target->result.get()};
    // Gives the leg's flight time and the share of it that passes before contact. It captures leg
    // by reference, so each call sees the leg last assigned in the loop below.
    const auto flight = [&](horizontal_t<int> contact_cell) {
      if (is_crash(leg)) return std::pair{travel_time(leg.from, leg.to) + 0.05 * bump, 1.0};
      // The share comes from squared distances: flying from (0,0) to (4,0) with contact at (3,0)
      // gives 9 / (9 + 1) = 0.9. When both distances are 0 it is 1, which avoids dividing by zero.
      const double a = squared(leg.from, contact_cell), b = squared(leg.to, contact_cell);
      return std::pair{travel_time(leg.from, leg.to), a + b == 0.0 ? 1.0 : a / (a + b)};
    };
    double t = 0.0;
    // A target that hits nobody needs time only if it has a result; without one it adds nothing.
    if (!target->pileup) {
      if (leg.result) {
        const auto [travel, ratio] = flight(leg.result->contact);
        t = travel * ratio + pause;
      }
    }
    for (pileup_t* pile = target->pileup.get(); pile; pile = pile->pileup.get()) {
      const auto [travel, ratio] = flight(corner(pile->area));
      pile->travel = travel;
      pile->ratio = ratio;
      // With t at 0, a travel of 1.0 and a ratio of 0.9, contact is at 0.9 and t becomes 0.9 plus
      // the pause. The pushed unit starts 0.05 before that, a twentieth of the travel time.
      pile->contact = t + travel * ratio;
      t = pile->contact + pause;
      pile->start = t - travel * 0.05;
      // The unit just hit becomes the flying one for the next pile, so this must come after its
      // times are stored.
      leg = {corner(pile->area), corner(pile->area_end), pile->result.get()};
    }
    longest = std::max(longest, t);
  }
  // The time is added to what t3 and t8 already hold, so calling declare twice would count it
  // twice.
  timing.t3 += longest;
  timing.t8 += longest;
}

void blow_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                   const motion_t& record, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  for (const auto& target : action.subjects) {
    if (!target) continue;
    std::shared_ptr<int> token;
    // The token exists only for an active target under an even record number. Without it the show
    // callbacks and the closing wait are left out.
    if ((target->active || target->active_now) && !(record.number & 1)) token = std::make_shared<int>(0);
    // fly updates this by reference, so a unit that does not move takes over the heading of the
    // flight before it in the chain.
    std::int32_t facing = action.user_dir;
    const auto fly = [&](const tail_t& start, std::int32_t unit, const leg_t& leg, std::int32_t turn_dir) {
      if (token) start->push(Interface::make_show_callback(iface, unit, std::weak_ptr<const void>(token), true, {}, 0));
      const bool moved = leg.from != leg.to;
      if (moved) {
        // The quarter turn makes heading 0 point to negative y. A move of (1,0) gives 2, and one
        // of (-1,-1) gives -1, which the mask turns into 7.
        const double angle =
            std::atan2(static_cast<double>(leg.to.y) - leg.from.y, static_cast<double>(leg.to.x) - leg.from.x) +
            M_PI / 2.0;
        facing = static_cast<std::int32_t>(std::lround(angle / (M_PI / 4.0))) & 7;
      }
      const double seconds = travel_time(leg.from, leg.to) + 0.05 * bump_time(facing);
      // A blocked or unmoved unit with a result plays a step toward its cell and back out over the
      // pause; all others, including those without a result, make a plain move.
      if (leg.result && (leg.result->blocked || !moved)) {
        // The step has no turn of its own, so turn_first puts one in front of it. The plain move
        // takes the direction as an argument instead, with -1 for none.
        const tail_t first =
            turn_first ? start->push(iface.turn(unit, static_cast<std::uint32_t>(turn_dir), false, false)) : start;
        return first->push(
            iface.step(unit, leg.from, static_cast<std::uint32_t>(facing), Interface::step_heights_t{2.0f, 0.0f},
                       Interface::step_times_t{seconds, seconds + pause}, grid_point_to_float(leg.to), nullptr, 0.1));
      }
      return start->push(iface.move2(unit, leg.to, turn_first ? turn_dir : -1, seconds, false, 0.0f));
    };
    // Weak references let the watch below follow the flights without keeping their nodes alive.
    std::vector<std::weak_ptr<const void>> flights;
    tail_t tail;
    // A target with no record that stays on its cell is only turned to its direction.
    if (!target->has_record() && corner(target->area) == corner(target->area_end))
      tail =
          starts.main->push(iface.turn(target->unit_id, static_cast<std::uint32_t>(target->direction), false, false));
    else
      tail = fly(starts.main, target->unit_id, {corner(target->area), corner(target->area_end), target->result.get()},
                 target->direction);
    flights.push_back(tail);
    for (pileup_t* pile = target->pileup.get(); pile; pile = pile->pileup.get()) {
      tail_t start = starts.main;
      // All piles hang from the main start and not from one another, so start is an offset from
      // the action's beginning. The sound plays only for piles that wait.
      if (pile->start > std::numeric_limits<double>::epsilon())
        start = start->push(iface.make_wait_time(pile->start))->push(iface.play_se(u"sb005", 1.0f));
      flights.push_back(
          fly(start, pile->id, {corner(pile->area), corner(pile->area_end), pile->result.get()}, pile->turn_dir));
    }
    if (!token) continue;
    // With pile-ups the token must outlast every flight in the chain, not just the target's own,
    // so the closing half second starts after the watch on all of them.
    if (target->pileup) tail = starts.sub->push(Interface::make_waits_watch(iface.impl, std::move(flights)));
    tail->push(iface.make_wait_time(0.5))->push(iface.callback(std::move(token)));
  }
}

// support_t::apply calls through this slot without a null check and relies on the null object
// being there when no real one is set.
service_slot<partner_query_t>& partner_query() { return null_object_slot<partner_query_t, null_partner_query_t>(); }
const slot_listing listed_partner_query{partner_query};

service_slot<satellite_shower_t>& satellite_shower()
{
  return null_object_slot<satellite_shower_t, null_satellite_shower_t>();
}
const slot_listing listed_satellite_shower{satellite_shower};

// The arguments are read as race, motion name, then the three times. The race comes first because
// initialisers run before the body. An empty name keeps the member's default motion.
support_t::support_t(part_args_t& args) : race(args.next_int(0))
{
  const std::u16string motion = args.next_text();
  if (!motion.empty()) support_motion = u16_to_utf8(upper_data_name(motion));
  d1 = args.next_float(0.0f);
  d2 = args.next_float(0.0f);
  d3 = args.next_float(0.0f);
}

// Places the satellite 3.75 from the centre of the user's end area. For direction 2, which is 90
// degrees, it stands at yaw 226 and faces 50 when alone, or stands at 314 and faces 130 beside
// another partner. Without a valid direction the angle is NaN.
satellite_t support_t::satellite_for(std::int32_t shown_race, const action_t& action, bool other_partner) const
{
  const float facing = is_direction(action.user_dir) ? static_cast<float>(action.user_dir) * 6.2831855f * 0.125f
                                                     : std::numeric_limits<float>::quiet_NaN();
  const world_point centre = rect_to_world(user_area_end(action));
  const D3DXVECTOR3 offset =
      Interface::polar_point(facing + (other_partner ? kYawBesidePartner : kYawAlone), 0.0f, kSatelliteDistance);
  satellite_t satellite;
  satellite.race = shown_race;
  satellite.position = {centre.x + offset.x, centre.y + offset.y, centre.z + offset.z};
  satellite.angle = other_partner ? facing + kSupportTurn : facing - kSupportTurn;
  satellite.motion = support_motion;
  satellite.face_count = support_count;
  satellite.duration = d1;
  satellite.fade_in = d2;
  satellite.fade_out = d3;
  return satellite;
}

void support_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                      const motion_t&, bool) const
{
  // Race 2 means the action's own supporter race; if the outcome is 0, nobody is shown.
  const std::int32_t shown_race = race == 2 ? action.supporter_race : race;
  if (shown_race == 0) return;
  Interface::interface_t& iface = *ctx.iface;
  const partner_record_t partner = partner_query()->partner();
  // When the partner in battle is of the shown race, its own actor plays the motion and no
  // satellite is made.
  if (partner.unit != 0 && partner.race == shown_race) {
    const float facing = is_direction(action.user_dir)
                             ? static_cast<float>(action.user_dir) * 6.2831855f * 0.125f - kSupportTurn
                             : std::numeric_limits<float>::quiet_NaN();
    auto token = std::make_shared<int>(0);
    tail_t start = starts.sub;
    // The bogey callback only watches the token through a weak reference. The chain owns it and
    // lets it go after d1 seconds, which ends the bogey's pause.
    if (partner.second_unit != 0)
      start =
          start->push(Interface::make_bogey_callback(iface, partner.second_unit, std::weak_ptr<const void>(token), 1));
    start->push(Interface::make_heading_callback(iface, partner.unit, false, false, facing))
        ->push(iface.play_animation(partner.unit, support_motion, nullptr, puppet::face_ex{support_count, true}, 0.0))
        ->push(iface.make_wait_time(d1))
        ->push(iface.callback(std::move(token)));
    return;
  }
  // A partner of another race is still on the stage, so its presence moves the satellite to the
  // other side.
  const satellite_t satellite = satellite_for(shown_race, action, partner.unit != 0);
  // The satellite is copied into the callback because it runs after this method has returned. The
  // interface is held by reference and must outlive the node.
  starts.sub->push(iface.callback_function([&iface, satellite] { satellite_shower()->show(iface, satellite); }));
}

rise_t::rise_t(part_args_t& args) : rise_rate(args.next_double(1.0)) {}

void rise_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                   const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  // Riders are set on their start cells beside the user's chain, so the launch does not wait for
  // them.
  place_riders(iface, starts.sub, action.user_subject, false);
  starts.sub->push(singly_on(iface, kWarpSingly, action.user_area, action.user_id))
      ->push(iface.launch(action.user_id, rise_rate));
}

fall_t::fall_t(part_args_t& args)
    : fall_rate(args.next_double(1.0)),
      settle(args.next_double(0.0)),
      back_time(args.next_double(0.5)),
      back_factor(args.next_float(1.0f))
{
}

// One chain carries the user through the fall: lifted over the target area, down with two landing
// effects, a rest of settle seconds, then a step back to the end area with a last effect. Each
// step hangs on the one before, so a longer settle delays everything after it.
void fall_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                   const motion_t&, bool) const
{
  Interface::interface_t& iface = *ctx.iface;
  const std::int32_t user = action.user_id;
  // The user's width centres it on areas of another size, both for the fall and for the step back.
  const std::int32_t size = action.user_area.right - action.user_area.left;
  const h_rect_t<int> end_area = user_area_end(action);
  const h_rect_t<int> target_area = action.target_area.value_or(action.user_area);
  const std::uint32_t facing = is_direction(action.user_dir) ? static_cast<std::uint32_t>(action.user_dir) : 8u;
  place_riders(iface, starts.sub, action.user_subject, false);
  starts.sub->push(Interface::make_lift_callback(iface, user, centred_corner(target_area, size), kDropHeight))
      ->push(iface.subside(user, fall_rate))
      ->push(iface.make_wait_time(kLandingPause))
      ->push(singly_on(iface, kWarpSingly, target_area, user))
      ->push(singly_on(iface, kLandingSingly, target_area, user))
      ->push(iface.make_wait_time(settle))
      ->push(iface.stepback(user, centred_corner(end_area, size), facing, back_factor, back_time))
      ->push(singly_on(iface, kWarpSingly, end_area, user));
}

toss_t::toss_t(part_args_t& args)
    : peak(args.next_float(1.0f)),
      toss_time(args.next_double(1.0)),
      arc_span(args.next_double(1.0)),
      extra_a(args.next_float(0.0f)),
      extra_b(args.next_float(0.0f))
{
}

// Only the action's user is tossed; unlike in rise_t and fall_t, riders are not placed first.
void toss_t::apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double, timing_record_t&,
                   const motion_t&, bool) const
{
  starts.sub->push(ctx.iface->toss(action.user_id, peak, toss_time, arc_span));
}

}  // namespace tobiro::battle::act
