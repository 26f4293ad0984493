// The facade's actor commands: each captures its values when made and acts
// on the unit's actor only when a driver starts it.
#include <algorithm>
#include <limits>

#include "battle/stage/actor_attach.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_fader.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/keep_alive.h"
#include "battle/stage/smoke_burst.h"
#include "battle/stage/movement.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/warp.h"
#include "dungeon/grid.h"
#include "puppet/implement.h"
#include "puppet/player.h"
#include "puppet/puppet.h"
#include "runtime/core.h"

namespace tobiro::Interface {
namespace {

// The smallest positive normal double: invisible, yet above 0.
constexpr double kInvisible = std::numeric_limits<double>::min();
// Taken from the factor per unit of state.dt: from 1.0 it reaches 0 after 0.5.
constexpr double kDeathFadeRate = 2.0;
// Upper bound for the direction number in turn, which lets 8 itself through.
constexpr std::uint32_t kDirections = 8;

// Fades the actor out and erases it; the factor outlives the command in
// the core, so the figure stays hidden until the actor is gone.
class dead_t : public sustained_actor_command_t, public advancer::node_t {
 public:
  dead_t(implement_t* impl_, std::int32_t unit_, bool at_once_)
      : sustained_actor_command_t(impl_, unit_, false), at_once(at_once_)
  {
  }

  // Lowers the factor and erases the actor once it is used up. With dt 0.016 a step takes 0.032,
  // so 1.0 falls to 0.968 and passes 0 on the 32nd step. Without a factor the actor goes at the
  // first live step.
  void advance(const inputter::state_t& state) override
  {
    // The finished check matters because the factor is moved away at the end: a further step would
    // find it null and erase whatever actor the unit has by then.
    if (!state.live || finished()) return;
    if (factor) {
      *factor -= kDeathFadeRate * state.dt;
      // In the at-once case any positive dt takes the tiny factor below 0, so the actor goes on
      // that step; with dt 0 it stays, unseen.
      if (*factor > 0.0) return;
    }
    impl->erase_actor(unit);
    // Handed to the core before finish, while this command still holds its share, so the factor
    // has no gap without an owner.
    if (factor) impl->core->kept.push_back(std::move(factor));
    finish();
  }

  std::shared_ptr<double> factor;
  bool at_once;

 protected:
  void on_actor_start(actor_t& actor) override
  {
    // The fade has a factor of its own, starting at 1.0, which leaves the actor's present look
    // unchanged at first.
    factor = actor.add_alpha(1.0);
    if (at_once && factor) *factor = kInvisible;
  }
};

}  // namespace

namespace {

// For commands whose work needs the unit's actor: act receives it by reference. Work that concerns
// no single actor, or looks one up itself, goes through on_stage.
std::shared_ptr<driver::node_t> on_actor(implement_t* impl, std::int32_t unit, std::function<void(actor_t&)> act)
{
  return std::make_shared<actor_callback_t>(impl, unit, std::move(act));
}

std::shared_ptr<driver::node_t> on_stage(implement_t* impl, std::function<void()> act)
{
  return std::make_shared<callback_t>(impl, std::move(act));
}

// Replaces what the previous animation kept, and a null object just releases it. The callers start
// the new animation first, so the old object is still alive while the switch happens.
void keep_for_animation(actor_t& actor, const std::shared_ptr<const void>& object)
{
  actor.animation_keep.clear();
  if (object) actor.animation_keep.push_back(object);
}

}  // namespace

std::shared_ptr<driver::node_t> interface_t::add_actor(std::shared_ptr<actor_init_t> init)
{
  // Here and below, impl = impl copies the pointer into the command, which then does not need the
  // facade itself when it runs.
  return on_stage(impl, [impl = impl, init = std::move(init)] { impl->add_actor(init); });
}

std::shared_ptr<driver::node_t> interface_t::erase_actor(std::int32_t unit)
{
  return on_stage(impl, [impl = impl, unit] {
    // Unit 0 is accepted and ignored, so a caller may pass it for no unit.
    if (unit != 0) impl->erase_actor(unit);
  });
}

// With at_once the figure turns invisible at the start and is erased on the first live step that
// has a positive dt; otherwise it fades first.
std::shared_ptr<driver::node_t> interface_t::dead(std::int32_t unit, bool at_once)
{
  return std::make_shared<dead_t>(impl, unit, at_once);
}

std::shared_ptr<driver::node_t> interface_t::fade(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                                  fade_time_t time_after, std::int32_t key, double target)
{
  return make_fade_callback(*this, unit, std::move(owner), std::move(time), std::move(time_after), key, target);
}

std::shared_ptr<driver::node_t> interface_t::show(std::int32_t unit, std::weak_ptr<const void> owner, fade_time_t time,
                                                  fade_time_t time_after, std::int32_t key)
{
  return make_show_callback(*this, unit, std::move(owner), std::move(time), std::move(time_after), key);
}

// The same callback as fade with the target fixed at 0.0; the key is narrower here, 0 to 255, and
// is widened on the way.
std::shared_ptr<driver::node_t> interface_t::fade_while(std::int32_t unit, std::weak_ptr<const void> owner,
                                                        fade_time_t time, fade_time_t time_after, std::uint8_t key)
{
  return make_fade_callback(*this, unit, std::move(owner), std::move(time), std::move(time_after), key, 0.0);
}

// Answers at once instead of making a command. A unit without an actor counts as not fading.
bool interface_t::is_fading(std::int32_t unit)
{
  const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
  return actor && actor->is_fading();
}

std::shared_ptr<driver::node_t> interface_t::ignite(std::int32_t unit, bool on, bool at_once)
{
  return on_actor(impl, unit, [on, at_once](actor_t& actor) { actor.show(on, at_once); });
}

std::shared_ptr<driver::node_t> interface_t::time_alpha(std::int32_t unit, double target, double total, double fade_in,
                                                        double fade_out)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.time_alpha(target, total, fade_in, fade_out); });
}

std::shared_ptr<driver::node_t> interface_t::vanish_smoke(std::int32_t unit, std::int32_t size)
{
  // The position is read when the command runs, so the smoke appears where the actor stands then,
  // not where it stood when the command was made.
  return on_actor(impl, unit, [size](actor_t& actor) { smoke_burst(actor.position, size); });
}

// The object joins the actor's keep list, which no play command clears, unlike animation_keep.
// Running the command twice adds a second share.
std::shared_ptr<driver::node_t> interface_t::keep_object(std::int32_t unit, std::shared_ptr<const void> object)
{
  return on_actor(impl, unit, [object = std::move(object)](actor_t& actor) {
    if (object) actor.keep.push_back(object);
  });
}

std::shared_ptr<driver::node_t> interface_t::attach(std::int32_t unit, std::shared_ptr<const void> object,
                                                    std::weak_ptr<const void> token)
{
  return make_attach_callback(*this, unit, std::move(object), std::move(token));
}

std::shared_ptr<driver::node_t> interface_t::unit_wait(std::int32_t unit, std::weak_ptr<const void> watched)
{
  // The weak pointer is resolved now, while the command is made. An object that has already gone
  // reaches unit_wait_t as null.
  return std::make_shared<unit_wait_t>(impl, unit, watched.lock());
}

std::shared_ptr<driver::node_t> interface_t::place(std::int32_t unit, horizontal_t<int> cell)
{
  return make_place_callback(*this, unit, cell);
}

std::shared_ptr<driver::node_t> interface_t::place_at_height(std::int32_t unit, horizontal_t<int> cell, float height)
{
  return make_place_height_callback(*this, unit, cell, height);
}

std::shared_ptr<driver::node_t> interface_t::place_at_point(std::int32_t unit, float_pair point, float height)
{
  return make_lift_callback(*this, unit, point, height);
}

std::shared_ptr<driver::node_t> interface_t::set_height(std::int32_t unit, float height)
{
  return make_offset_callback(*this, unit, height);
}

std::shared_ptr<driver::node_t> interface_t::turn(std::int32_t unit, std::uint32_t direction, bool lean, bool at_once)
{
  // Clamped while still unsigned: 13 becomes 8, and so does -1 passed as a huge unsigned number,
  // so the cast cannot give a negative direction. The namespace must be written out because the
  // member turn hides the free function.
  return Interface::turn(*this, unit, lean, at_once, std::int32_t(std::min(direction, kDirections)));
}

std::shared_ptr<driver::node_t> interface_t::turn_to(std::int32_t unit, bool lean, bool at_once, float heading)
{
  return make_heading_callback(*this, unit, lean, at_once, heading);
}

std::shared_ptr<driver::node_t> interface_t::scale(std::int32_t unit, float value, double time)
{
  return make_scale_callback(*this, unit, value, time);
}

std::shared_ptr<driver::node_t> interface_t::put_puppet_at(std::int32_t unit, bool behind, float_pair point)
{
  return on_actor(impl, unit, [behind, point](actor_t& actor) { actor.put_puppet_at(behind, point); });
}

// Puts at most two figures at the point, the first with behind set and the second without. With
// start_count 0 and actors for units 3, 5 and 9, unit 3 goes behind, 5 goes in front and 9 is left
// alone. With start_count 1 the first actor found takes the second place; from 2 on nobody is
// moved.
std::shared_ptr<driver::node_t> interface_t::put_puppets_at(std::vector<std::int32_t> units, std::int32_t start_count,
                                                            float_pair point)
{
  std::sort(units.begin(), units.end());
  // unique removes only neighbouring duplicates, hence the sort before it. A unit named twice
  // would otherwise take both places.
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return std::make_shared<actor_block_callback_t>(
      impl, std::move(units), [start_count, point](const std::vector<std::shared_ptr<actor_t>>& actors) {
        // Wider than start_count, so counting on from the largest 32-bit value cannot overflow.
        std::int64_t count = start_count;
        for (const std::shared_ptr<actor_t>& actor : actors) {
          // A missing actor takes no place; the next one present moves up.
          if (!actor) continue;
          ++count;
          if (count == 1) actor->put_puppet_at(true, point);
          if (count == 2) actor->put_puppet_at(false, point);
        }
      });
}

std::shared_ptr<driver::node_t> interface_t::footer_text(std::int32_t unit, const std::u16string& text)
{
  return on_actor(impl, unit, [text](actor_t& actor) { actor.set_footer_text(text); });
}

std::shared_ptr<driver::node_t> interface_t::footer_hp(std::int32_t unit, double current, double maximum,
                                                       std::int32_t style)
{
  // The actor's method takes the style first, so the arguments change order here.
  return on_actor(impl, unit, [=](actor_t& actor) { actor.set_footer_hp(style, current, maximum); });
}

std::shared_ptr<driver::node_t> interface_t::footer(std::int32_t unit, const std::u16string& text, std::int32_t style,
                                                    double current, double maximum)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.set_footer(text, style, current, maximum); });
}

std::shared_ptr<driver::node_t> interface_t::conditions(std::int32_t unit, std::vector<std::int32_t> icons,
                                                        std::vector<aura_spec_t> auras)
{
  return on_actor(impl, unit, [icons = std::move(icons), auras = std::move(auras)](actor_t& actor) {
    actor.set_conditions(icons, auras);
  });
}

std::shared_ptr<driver::node_t> interface_t::set_aura(std::int32_t unit, const aura_spec_t& spec, bool on)
{
  return on_actor(impl, unit, [impl = impl, spec, on](actor_t& actor) { actor.set_aura(*impl->core, spec, on); });
}

std::shared_ptr<driver::node_t> interface_t::hold_footer_gauges(std::weak_ptr<const void> holder)
{
  return on_stage(impl, [impl = impl, holder = std::move(holder)] { impl->hold_footer_gauges(holder); });
}

// The set replaces the earlier choice instead of adding to it: after {3, 9}, running with {3, 5}
// turns unit 9 off and 5 on. An empty set turns every actor's marker to unwatched.
std::shared_ptr<driver::node_t> interface_t::marker(std::set<std::int32_t> units)
{
  // Copies of the command share this one constant set instead of copying it.
  auto watched = std::make_shared<const std::set<std::int32_t>>(std::move(units));
  return on_stage(impl, [impl = impl, watched] {
    for (const auto& [unit, actor] : impl->actors) {
      if (!actor) continue;
      actor->marker.watched = watched->count(unit) != 0;
      // After the flag, so that the update works with the new value.
      actor->marker.update(*impl);
    }
  });
}

// Touches just the listed units that have an actor, while marker goes through all actors.
std::shared_ptr<driver::node_t> interface_t::reset_marker(std::set<std::int32_t> units)
{
  auto forgotten = std::make_shared<const std::set<std::int32_t>>(std::move(units));
  return on_stage(impl, [impl = impl, forgotten] {
    for (const auto& [unit, actor] : impl->actors)
      if (actor && forgotten->count(unit) != 0) actor->marker.forget(*impl);
  });
}

std::shared_ptr<driver::node_t> interface_t::set_marker_blind(bool blind)
{
  // One flag shared by all markers. This command sets it and updates no marker itself.
  return on_stage(impl, [blind] { marker_blind() = blind; });
}

std::shared_ptr<driver::node_t> interface_t::refresh_markers(bool keep)
{
  return make_marker_refresh_callback(*this, keep);
}

std::shared_ptr<driver::node_t> interface_t::hide_marker(std::int32_t unit, std::weak_ptr<const void> holder)
{
  return make_marker_hold_callback(*this, unit, std::move(holder));
}

// Adds a weak hold to the actor's marker, so the pin does not keep the holder alive.
std::shared_ptr<driver::node_t> interface_t::pin_marker(std::int32_t unit, std::weak_ptr<const void> holder)
{
  return on_actor(impl, unit, [holder = std::move(holder)](actor_t& actor) {
    // A holder that went away while the command was waiting leaves the list untouched.
    if (holder.expired()) return;
    // Trimming stops at the first live hold from the back, so an expired one below it stays for
    // now: from gone, live, gone the list becomes gone, live, new.
    std::vector<std::weak_ptr<const void>>& holds = actor.marker.radar_holds;
    while (!holds.empty() && holds.back().expired()) holds.pop_back();
    holds.push_back(holder);
  });
}

std::shared_ptr<driver::node_t> interface_t::motion(std::int32_t unit, std::int32_t index,
                                                    std::weak_ptr<const void> owner, std::shared_ptr<const void> object,
                                                    bool restart)
{
  // The table is read when the command is made, and the lambda captures the entry by value, so the
  // running command does not look at the table again.
  const motion_entry_t& entry = motion_name_table(index);
  return on_actor(
      impl, unit,
      [impl = impl, entry, index, owner = std::move(owner), object = std::move(object), restart](actor_t& actor) {
        // The passive motion is added only for a living owner and a named entry; without them the
        // actor's motion stays as it is.
        if (actor.puppet && !entry.name.empty() && !owner.expired()) {
          // The token that add_passive returns is handed to a watcher together with the owner,
          // which ties the motion to the owner. A null token needs no watcher.
          if (std::shared_ptr<const void> token =
                  actor.puppet->add_passive(entry.name, index, false, restart, entry.face))
            make_watcher(*impl->core, owner, std::move(token));
        }
        // Done even when no motion was added, so an earlier animation's object is released in that
        // case too.
        keep_for_animation(actor, object);
      });
}

std::shared_ptr<driver::node_t> interface_t::loop_motion(std::int32_t unit, std::int32_t index, bool on, bool restart)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.loop_motion(index, on, restart); });
}

std::shared_ptr<driver::node_t> interface_t::play_animation(std::int32_t unit, std::int32_t index, double min_length,
                                                            std::shared_ptr<const void> object)
{
  const motion_entry_t& entry = motion_name_table(index);
  return on_actor(impl, unit, [entry, min_length, object = std::move(object)](actor_t& actor) {
    // An index without a name, or an actor without a puppet, plays nothing, yet the kept object is
    // still replaced below.
    if (!entry.name.empty() && actor.puppet) actor.puppet->play(entry.name, entry.face, min_length);
    keep_for_animation(actor, object);
  });
}

// Plays by name, so no table is consulted and the caller supplies the face. The object is kept by
// the actor until another animation command replaces it.
std::shared_ptr<driver::node_t> interface_t::play_animation(std::int32_t unit, const std::string& name,
                                                            std::shared_ptr<const void> object, puppet::face_ex face,
                                                            double min_length)
{
  return on_actor(impl, unit, [name, face, min_length, object = std::move(object)](actor_t& actor) {
    if (!name.empty() && actor.puppet) actor.puppet->play(name, face, min_length);
    keep_for_animation(actor, object);
  });
}

std::shared_ptr<driver::node_t> interface_t::play_animation(std::int32_t unit, const std::string& name,
                                                            std::int32_t face_id, double min_length,
                                                            std::shared_ptr<const void> object)
{
  // Wraps the bare face number in a face_ex and passes on to the overload above, whose parameters
  // come in a different order.
  return play_animation(unit, name, std::move(object), puppet::face_ex{face_id, true}, min_length);
}

std::shared_ptr<driver::node_t> interface_t::reset_animation(std::int32_t unit)
{
  return on_actor(impl, unit, [](actor_t& actor) {
    if (!actor.puppet) return;
    puppet::implement_t& raw = *actor.puppet->raw;
    // Acts only on an explicit animation that has played to its end. One still running, or a
    // passive motion, is not interrupted.
    if (raw.player && raw.player->is_explicit && raw.player->finished) raw.choose_passive(false);
  });
}

std::shared_ptr<driver::node_t> interface_t::change_form(std::int32_t unit, std::int32_t kind, float new_scale,
                                                         float opacity, std::int32_t marker_kind)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.change_form(kind, new_scale, opacity, marker_kind); });
}

// actor_id names a record of the actor table, from which the model path comes; it is not a unit on
// the stage.
std::shared_ptr<driver::node_t> interface_t::attach_accessory(std::int32_t unit, std::int32_t slot,
                                                              std::int32_t actor_id)
{
  return on_stage(impl, [impl = impl, unit, slot, actor_id] {
    const actorinf_t* record = find_actorinf(actor_id);
    // An unknown record leaves the slot with whatever it holds.
    if (record == nullptr) return;
    const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
    if (!actor || !actor->puppet) return;
    actor->puppet->raw->set_accessory(std::uint32_t(slot), model_path(*record));
  });
}

std::shared_ptr<driver::node_t> interface_t::preload(std::vector<std::int32_t> kinds)
{
  return on_stage(impl, [impl = impl, kinds = std::move(kinds)] { impl->preload_unit_puppets(kinds); });
}

// unit is the one being held and partner the carrier. Both are looked up when the command runs,
// and nothing happens unless both have actors.
std::shared_ptr<driver::node_t> interface_t::begin_hug(std::int32_t unit, std::int32_t partner, bool at_once)
{
  return on_actor(impl, unit, [impl = impl, partner, at_once](actor_t& actor) {
    if (const std::shared_ptr<actor_t> carrier = impl->find_actor(partner)) actor.hug_by(*carrier, at_once);
  });
}

std::shared_ptr<driver::node_t> interface_t::hug_with(std::int32_t unit, std::int32_t partner)
{
  return on_actor(impl, unit, [impl = impl, partner](actor_t& actor) {
    if (const std::shared_ptr<actor_t> carrier = impl->find_actor(partner)) actor.hug_with(*carrier);
  });
}

std::shared_ptr<driver::node_t> interface_t::end_hug(std::int32_t unit)
{
  return on_actor(impl, unit, [](actor_t& actor) { actor.end_carrying_hug(); });
}

// Links the other units to the first one, so the order of the list matters and is not sorted here.
// With {4, 7, 4}, unit 7 is connected to 4 and the second 4 is skipped, as an actor is never
// linked to itself.
std::shared_ptr<driver::node_t> interface_t::connect_bogeys(std::vector<std::int32_t> units)
{
  return std::make_shared<actor_block_callback_t>(impl, std::move(units),
                                                  [](const std::vector<std::shared_ptr<actor_t>>& actors) {
                                                    // Without the first actor there is nothing to
                                                    // connect to, so no link is made among the rest.
                                                    if (actors.size() < 2 || !actors.front()) return;
                                                    for (std::size_t i = 1; i < actors.size(); ++i)
                                                      if (actors[i] && actors[i] != actors.front())
                                                        actors.front()->connect_bogey(*actors[i]);
                                                  });
}

std::shared_ptr<driver::node_t> interface_t::hold_bogeys(std::int32_t unit, std::weak_ptr<const void> holder,
                                                         std::uint32_t lists)
{
  return on_actor(impl, unit,
                  [holder = std::move(holder), lists](actor_t& actor) { actor.hold_bogeys(holder, lists); });
}

std::shared_ptr<driver::node_t> interface_t::speak(std::int32_t unit, std::int32_t situation,
                                                   voice_responses_t responses)
{
  // The core is captured in place of the facade, and the line has a single candidate, the given
  // unit.
  return on_stage(impl, [core = core, unit, situation, responses = std::move(responses)] {
    speak_one(*core, {unit, 0, situation}, responses);
  });
}

std::shared_ptr<driver::node_t> interface_t::speak_list(std::vector<voice_candidate_t> candidates,
                                                        voice_responses_t responses)
{
  return speak_list(std::make_shared<std::vector<voice_candidate_t>>(std::move(candidates)), std::move(responses));
}

// The list is read only when the command runs, so the caller can go on filling the shared vector
// until then. A null pointer is accepted and speaks nothing.
std::shared_ptr<driver::node_t> interface_t::speak_list(std::shared_ptr<std::vector<voice_candidate_t>> candidates,
                                                        voice_responses_t responses)
{
  return on_stage(impl, [core = core, candidates = std::move(candidates), responses = std::move(responses)] {
    if (candidates) speak_many(*core, *candidates, responses);
  });
}

}  // namespace tobiro::Interface

namespace tobiro::Interface {

std::shared_ptr<driver::node_t> interface_t::fly(std::int32_t unit, horizontal_t<int> cell, double time)
{
  return std::make_shared<fly_t>(impl, unit, cell, time);
}

std::shared_ptr<driver::node_t> interface_t::run(std::int32_t unit, horizontal_t<int> cell, double time_per_cell)
{
  return std::make_shared<run_t>(impl, unit, cell, time_per_cell);
}

std::shared_ptr<driver::node_t> interface_t::blur(std::int32_t unit, std::weak_ptr<const void> owner)
{
  // The owner stays weak on its way into the command, so a blur waiting in a queue does not by
  // itself prolong its life.
  return std::make_shared<blur_t>(impl, unit, std::move(owner));
}

std::shared_ptr<driver::node_t> interface_t::toss(std::int32_t unit, float height, double duration, double span)
{
  return std::make_shared<toss_t>(impl, unit, height, duration, span);
}

std::shared_ptr<driver::node_t> interface_t::hiscale(std::int32_t unit, std::weak_ptr<const void> owner,
                                                     float reference_height, float target_scale)
{
  return std::make_shared<hiscale_t>(impl, unit, std::move(owner), reference_height, target_scale);
}

std::shared_ptr<driver::node_t> interface_t::launch(std::int32_t unit, double speed)
{
  return std::make_shared<launch_t>(impl, unit, speed);
}

std::shared_ptr<driver::node_t> interface_t::subside(std::int32_t unit, double speed)
{
  return std::make_shared<subside_t>(impl, unit, speed);
}

std::shared_ptr<driver::node_t> interface_t::drop(std::int32_t unit, double speed)
{
  return std::make_shared<drop_t>(impl, unit, speed);
}

std::shared_ptr<driver::node_t> interface_t::stepback(std::int32_t unit, float_pair point, std::uint32_t direction,
                                                      float hop_height, double time)
{
  // stepback_t takes a heading, so the direction number is converted here, when the command is
  // made.
  return std::make_shared<stepback_t>(impl, unit, point, direction_heading(std::int32_t(direction)), hop_height, time);
}

// The most general form: it starts from a free point and a float heading, and takes both a
// distance and a target. The overloads below start from a cell and a direction number and let the
// caller give one or the other.
std::shared_ptr<driver::node_t> interface_t::step(std::int32_t unit, float_pair origin, float direction,
                                                  step_t::return_point_t back_to, step_t::heights_t heights,
                                                  step_t::times_t times, float distance, std::shared_ptr<warp_t> warp,
                                                  step_t::target_t target, double stay)
{
  return std::make_shared<step_t>(impl, unit, origin, direction, back_to, heights, times, distance, std::move(warp),
                                  target, stay);
}

std::shared_ptr<driver::node_t> interface_t::step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                                  step_t::return_point_t back_to, step_t::heights_t heights,
                                                  step_t::times_t times, float distance, std::shared_ptr<warp_t> warp,
                                                  double stay)
{
  // The empty target_t leaves the distance to decide how far the step goes.
  return std::make_shared<step_t>(impl, unit, cell, direction, back_to, heights, times, distance, std::move(warp),
                                  step_t::target_t{}, stay);
}

std::shared_ptr<driver::node_t> interface_t::step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                                  step_t::return_point_t back_to, step_t::heights_t heights,
                                                  step_t::times_t times, float_pair target,
                                                  std::shared_ptr<warp_t> warp, double stay)
{
  // Here the target point is marked as given by the true flag, and 1.0f merely fills the distance
  // parameter.
  return std::make_shared<step_t>(impl, unit, cell, direction, back_to, heights, times, 1.0f, std::move(warp),
                                  step_t::target_t{target, true}, stay);
}

std::shared_ptr<driver::node_t> interface_t::step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                                  step_t::heights_t heights, step_t::times_t times, float distance,
                                                  std::shared_ptr<warp_t> warp, double stay)
{
  // A default return point stands in for the one the caller left out; the float distance selects
  // the distance overload.
  return step(unit, cell, direction, step_t::return_point_t{}, heights, times, distance, std::move(warp), stay);
}

std::shared_ptr<driver::node_t> interface_t::step(std::int32_t unit, horizontal_t<int> cell, std::uint32_t direction,
                                                  step_t::heights_t heights, step_t::times_t times, float_pair target,
                                                  std::shared_ptr<warp_t> warp, double stay)
{
  // As above, but the float_pair selects the overload with a target point.
  return step(unit, cell, direction, step_t::return_point_t{}, heights, times, target, std::move(warp), stay);
}

std::shared_ptr<driver::node_t> interface_t::move2(std::int32_t unit, horizontal_t<int> cell,
                                                   std::int32_t final_direction, double duration, bool dust,
                                                   float hop_height)
{
  return std::make_shared<move2_t>(impl, unit, cell, final_direction, duration, dust, hop_height);
}

std::shared_ptr<driver::node_t> interface_t::recipro(std::int32_t unit, horizontal_t<int> back_cell,
                                                     float_pair mid_point, double go, double stay, double back_time)
{
  return std::make_shared<recipro_t>(impl, unit, back_cell, mid_point, go, stay, back_time);
}

std::shared_ptr<driver::node_t> interface_t::dynamic(std::int32_t unit, std::int32_t target_unit,
                                                     std::int32_t point_index, float arc_height, double duration)
{
  return std::make_shared<dynamic_t>(impl, unit, target_unit, point_index, arc_height, duration);
}

namespace {

// Where the figure stands, as a point of the current grid.
float_pair figure_grid_point(const actor_t& actor)
{
  // Without a puppet there is no place to report, so both coordinates carry the NaN mark.
  if (!actor.puppet) return {nan_point_value, nan_point_value};
  const D3DXVECTOR3& at = actor.puppet->raw->position;
  // World x gives the grid's x and world z its y, measured against the size of the floor that is
  // current at the time of the call.
  return {world_to_grid_coord(at.x, std::int32_t(stratum::current_floor_width()), false),
          world_to_grid_coord(at.z, std::int32_t(stratum::current_floor_height()), true)};
}

// Per axis: from (2, 4) to (6, 10) gives (4, 7).
float_pair halfway(float_pair from, float_pair to)
{
  return {from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f};
}

}  // namespace

// Works in two stages: the command made here only pushes the real swap_t, and does so when it runs
// with an actor present. The swap is thus built at that moment and goes to the driver current
// then.
std::shared_ptr<driver::node_t> interface_t::swap(std::int32_t unit, bool fade_in, float_pair end_point,
                                                  std::weak_ptr<const void> owner, double time)
{
  return on_actor(impl, unit, [this, unit, fade_in, end_point, owner = std::move(owner), time](actor_t&) {
    driver()->push(std::make_shared<swap_t>(impl, unit, fade_in, end_point, owner, time));
  });
}

// Starts a swap_t for each of two figures in the same run. The units go in ascending order, so
// actors[0] belongs to the lower number whichever way the caller passes them: (9, 4) becomes {4,
// 9}.
std::shared_ptr<driver::node_t> interface_t::swap_pair(std::int32_t a, std::int32_t b, float_pair point,
                                                       std::weak_ptr<const void> owner, double time)
{
  std::vector<std::int32_t> units{std::min(a, b), std::max(a, b)};
  // A unit paired with itself leaves a list of one, which the size check in the callback turns
  // into no action.
  if (a == b) units.pop_back();
  return std::make_shared<actor_block_callback_t>(
      impl, std::move(units),
      [this, point, owner = std::move(owner), time](const std::vector<std::shared_ptr<actor_t>>& actors) {
        // Both actors must be there; if one has gone, the other does not move either.
        if (actors.size() != 2 || !actors[0] || !actors[1]) return;
        // Both places are read before either swap is pushed, so neither movement can affect the
        // other's points.
        const float_pair pa = figure_grid_point(*actors[0]);
        const float_pair pb = figure_grid_point(*actors[1]);
        driver()->push(std::make_shared<swap_t>(impl, *actors[0], halfway(pa, point), point, owner, time));
        driver()->push(std::make_shared<swap_t>(impl, *actors[1], halfway(pa, pb), pa, owner, time));
      });
}

std::shared_ptr<driver::node_t> interface_t::warp(std::int32_t unit, std::shared_ptr<warp_t> warp,
                                                  std::shared_ptr<const void> watched)
{
  // The caller gets a valid node even without a warp and can push the result unchecked.
  if (!warp) return make_dummy_command();
  return on_actor(impl, unit, [this, warp = std::move(warp), watched = std::move(watched)](actor_t& actor) {
    // The executor is made when the command runs, for the actor as it is then. A null one means
    // there is nothing to wait for.
    std::shared_ptr<const void> executor = warp->executor(actor);
    if (!executor) return;
    // The callback behind the wait owns the executor, which therefore stays alive through the wait
    // and is released when the callback runs. The command holds watched strongly itself, so that
    // object cannot go before the command does.
    driver()->push(make_wait_watch(impl, watched))->push(callback(std::move(executor)));
  });
}

}  // namespace tobiro::Interface
