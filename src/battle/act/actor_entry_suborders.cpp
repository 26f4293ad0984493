// Actors entering, leaving, hidden and re-dressed during an action. Each
// sub-order takes the sub track's shared wait of its moment and hangs its
// short chains after it; the commands act on later frames.
#include "battle/act/actor_entry_suborders.h"

#include <utility>
#include <vector>

#include "battle/act/actor_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/stage_orders.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/unit_base.h"
#include "puppet/face.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kFadeOutTag = -1;
constexpr float kDropHeight = 10.0f;
constexpr double kSettleSeconds = 1.0;
constexpr double kEffectLead = 0.2;
constexpr double kTransparentSeconds = 1.0;
constexpr std::int32_t kDropLandingEffect = 41;
constexpr std::int32_t kEntryMotionMode = 5;

// The stage lets an actor subside under gravity at a speed factor; the
// factor at which it comes down `height` in `seconds`, counting the
// subsidence's 120 steps a second.
double settle_speed(double height, double seconds)
{
  constexpr double kGravity = 9.80665;
  const double steps = 120.0 * seconds;
  return 2.0 * height * 120.0 / (kGravity * steps * (steps + 1.0));
}

// The one-shot effect of entry kinds 2 and 3.
std::int32_t entry_effect(std::int32_t entry_kind) { return entry_kind == 2 ? 35 : 32; }

// Puts the unit on the cell and facing for as long as it lives, then back
// where it stood, also when an exception leaves the scope.
class scoped_unit_place_t {
 public:
  scoped_unit_place_t(battle::unit_t& unit, horizontal_t<int> cell, std::int32_t dir)
      : unit_(unit), saved_cell_{unit.footprint().left, unit.footprint().top}, saved_dir_(unit.dir)
  {
    place(cell, dir);
  }
  scoped_unit_place_t(const scoped_unit_place_t&) = delete;
  scoped_unit_place_t& operator=(const scoped_unit_place_t&) = delete;
  ~scoped_unit_place_t() { place(saved_cell_, saved_dir_); }

 private:
  void place(horizontal_t<int> cell, std::int32_t dir)
  {
    // A full unit keeps its area with its cell; the far corner follows
    // from its size.
    if (auto* full = dynamic_cast<unit::unit_t*>(&unit_))
      full->set_position(cell);
    else
      unit_.cell = cell;
    unit_.dir = dir;
  }

  battle::unit_t& unit_;
  horizontal_t<int> saved_cell_;
  std::int32_t saved_dir_;
};

// What an entering actor shows, whichever record asked for it.
struct entry_t {
  std::int32_t unit = 0;
  double hp_value = 0.0;
  double hp_max = 0.0;
  std::vector<std::int32_t> conditions;
  std::vector<Interface::aura_spec_t> condition_entries;
  std::int32_t entry_kind = 0;
  std::vector<std::shared_ptr<const void>> keep_alive;
  std::weak_ptr<const void> hidden_while;
};

// The unit's actor as it stands now, after the node; nothing when the
// stage has no battle behind it.
void push_unit_actor(Interface::interface_t& iface, const tail_t& after, const battle::unit_t& unit)
{
  if (auto add = unit_actor_maker()->add_actor(iface, unit, unit.cell, unit.dir)) after->push(std::move(add));
}

tail_t play_singly_at(Interface::interface_t& iface, const tail_t& after, std::int32_t effect,
                      const battle::unit_t& unit)
{
  const h_rect_t<int> area = unit.footprint();
  return after->push(Interface::play_singly(iface, effect, area, unit.id, area));
}

tail_t enter_actor(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing,
                   const battle::unit_t& unit, entry_t entry)
{
  tail_t point = anchored_wait(tracks, timing, kImpactPoint);
  switch (entry.entry_kind) {
    case 1:
      push_unit_actor(iface, point, unit);
      play_singly_at(iface,
                     point->push(Interface::make_offset_callback(iface, entry.unit, kDropHeight))
                         ->push(iface.callback_list(std::move(entry.keep_alive)))
                         ->push(iface.subside(entry.unit, settle_speed(kDropHeight, kSettleSeconds))),
                     kDropLandingEffect, unit);
      break;
    case 2:
    case 3: {
      play_singly_at(iface, point, entry_effect(entry.entry_kind), unit)
          ->push(iface.callback_list(std::move(entry.keep_alive)));
      point = point->push(iface.make_wait_time(kEffectLead));
      push_unit_actor(iface, point, unit);
      break;
    }
    case 5:
      push_unit_actor(iface, point, unit);
      point->push(iface.play_animation(entry.unit, "ENTRY", nullptr, puppet::face_ex{kEntryMotionMode, true}, 0.0));
      break;
    default: {
      point->push(iface.callback_list(std::move(entry.keep_alive)));
      push_unit_actor(iface, point, unit);
      if (entry.entry_kind != 4) break;
      auto token = std::make_shared<int>(0);
      point->push(Interface::make_fade_callback(iface, entry.unit, std::weak_ptr<const void>(token), true, false,
                                                kFadeOutTag, 0.0));
      // The token dies when the release is driven, and the actor fades back
      // in at the fader's own pace.
      point->push(iface.make_wait_time(kTransparentSeconds))->push(iface.callback(std::move(token)));
      break;
    }
  }
  if (!entry.hidden_while.expired())
    point->push(iface.fade(entry.unit, entry.hidden_while, true, false, kFadeOutTag, 0.0));
  return point->push(iface.footer_hp(entry.unit, entry.hp_value, entry.hp_max, 0))
      ->push(iface.conditions(entry.unit, std::move(entry.conditions), std::move(entry.condition_entries)));
}

// The actors leave together after the node, each in a smoke burst of the
// size when it is not 0.
void erase_each(Interface::interface_t& iface, const tail_t& after, const std::vector<std::int32_t>& units,
                std::int32_t smoke_size)
{
  for (const std::int32_t unit : units) {
    tail_t node = after;
    if (smoke_size != 0) node = node->push(iface.vanish_smoke(unit, smoke_size));
    node->push(iface.erase_actor(unit));
  }
}

}  // namespace

tail_t add_actor_t::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const std::shared_ptr<battle::unit_t> locked = owner_unit.lock();
  if (!locked) return nullptr;
  const scoped_unit_place_t at_made(*locked, {x, y}, dir);
  std::vector<std::shared_ptr<const void>> kept(keep_alive.begin(), keep_alive.end());
  keep_alive.clear();
  return enter_actor(
      iface, tracks, timing, *locked,
      entry_t{unit, hp_value, hp_max, conditions, condition_entries, entry_kind, std::move(kept), hidden_while});
}

tail_t play(add_actor_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // The called unit stands where the rules put it; it is looked up in the
  // stage's table of battle units, and a stage without one adds nothing.
  const auto* units = iface.impl->units;
  if (!units) return nullptr;
  const auto found = units->find(so.unit_id);
  if (found == units->end() || !found->second) return nullptr;
  std::vector<std::shared_ptr<const void>> kept;
  if (so.token) kept.push_back(std::move(so.token));
  return enter_actor(iface, tracks, timing, *found->second,
                     entry_t{so.unit_id, so.hp, so.max_hp, {}, {}, so.appearance, std::move(kept), so.hidden_while});
}

tail_t erase_actor_t::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, late ? kLatePoint : kImpactPoint);
  if (!(fade_time > 0.0)) return wait->push(iface.erase_actor(unit));
  auto token = std::make_shared<int>(0);
  return wait
      ->push(
          Interface::make_fade_callback(iface, unit, std::weak_ptr<const void>(token), false, false, kFadeOutTag, 0.0))
      ->push(iface.make_wait_time(fade_time))
      ->push(iface.erase_actor(unit))
      ->push(iface.callback(std::move(token)));
}

tail_t play(erase_actors_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t released =
      anchored_wait(tracks, timing, so.late ? kLatePoint : kImpactPoint)->push(iface.callback(std::move(so.held)));
  erase_each(iface, released, so.units, so.smoke_size);
  return released;
}

tail_t play(del_unit_actor_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, kImpactPoint);
  erase_each(iface, wait, so.unit_ids, 0);
  return wait;
}

tail_t hide_actor_t::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = anchored_wait(tracks, timing, kImpactPoint);
  if (renew) {
    hide_token = std::make_shared<int>(0);
    wait->push(iface.keep_object(unit, hide_token));
  }
  return wait->push(Interface::make_fade_callback(iface, unit, std::weak_ptr<const void>(hide_token), instant, option,
                                                  kFadeOutTag, 0.0));
}

tail_t modify_actor_s::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  const tail_t wait = at_start ? wait_time_for(tracks.cue_waits, 0.0) : anchored_wait(tracks, timing, kImpactPoint);
  const tail_t mark = wait->push(Interface::make_manpu_aura_callback(
      iface, unit, Interface::emotion_mark_t{shape, large_scale, small_scale, large_aura, marker}));
  if (footer_text) return mark->push(iface.footer_text(unit, *footer_text));
  return mark->push(iface.footer_hp(unit, hp_value, hp_max, footer_kind));
}

std::string erase_actor_t::describe() const
{
  return "erase actor " + std::to_string(unit) + (late ? " late" : "") + " fade " + std::to_string(fade_time);
}

std::string hide_actor_t::describe() const { return "hide actor " + std::to_string(unit) + (renew ? " renew" : ""); }

std::string modify_actor_s::describe() const { return "modify actor " + std::to_string(unit); }

}  // namespace tobiro::battle::act
