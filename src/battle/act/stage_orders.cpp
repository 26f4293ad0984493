/*
 * Builds the commands that add, remove, fade and decorate actors, linking them behind the node
 * each body is given. Commands chained push after push run in sequence, while separate pushes on
 * the same node are parallel branches. Two bodies also work on the run's shared context:
 * on_enemy_t replaces its pending node, and mirror_t resets its grouping state, so their place in
 * the order list matters.
 */
#include "battle/act/stage_orders.h"

#include <algorithm>

#include "battle/act/presentation_helpers.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/unit_seam.h"
#include "runtime/driver.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kLandingEffect = 41;
constexpr float kDropHeight = 10.0f;
constexpr double kDropSeconds = 1.0;
constexpr std::int32_t kFlashEffect = 25;
constexpr std::int32_t kMirrorEffect = 46;
constexpr double kMirrorHold = 0.5;
constexpr std::int32_t kFadeOutKind = -1;

// The command gets its own shared references, which keep the objects alive until it lets go. The
// order still holds its references as well, so an object can die only after both are gone.
tail_t discard_after(Interface::interface_t& iface, const tail_t& start,
                     const std::vector<std::shared_ptr<void>>& objects)
{
  std::vector<std::shared_ptr<const void>> held(objects.begin(), objects.end());
  return start->push(iface.callback_list(std::move(held)));
}

}  // namespace

// The slot's stand-by is the null maker, so add_unit_actor_t calls through it without a check and
// tests only the command it gets back.
service_slot<unit_actor_maker_t>& unit_actor_maker()
{
  return null_object_slot<unit_actor_maker_t, null_unit_actor_maker_t>();
}
const slot_listing listed_unit_actor_maker{unit_actor_maker};

tail_t on_enemy_t::body(Interface::interface_t& iface, tail_t prev)
{
  if (!context || !context->queued || !context->pending) return prev;
  // A failed cast leaves the source pointer filled, so the reset below is needed to clear the
  // pending node in either case. A pending object that is no node is thus dropped, and the chain
  // goes on unchanged.
  auto pending = std::dynamic_pointer_cast<driver::node_t>(std::move(context->pending));
  context->pending.reset();
  if (!pending) return prev;
  iface.first_driver()->push(pending);
  std::shared_ptr<driver::node_t> handle = prev->push(pending);
  // A fresh stopper that lists the joined node in `before` takes the pending place, so the context
  // is not left empty after the hand-over.
  auto stopper = std::make_shared<driver::stopper_t>();
  stopper->before.push_back(handle);
  context->pending = stopper;
  return handle;
}

tail_t discard_t::body(Interface::interface_t& iface, tail_t prev) { return discard_after(iface, prev, objects); }

tail_t waited_discard_t::body(Interface::interface_t& iface, tail_t prev)
{
  // A delay of zero or less adds no wait node.
  if (delay > 0.0) return discard_after(iface, prev->push(iface.make_wait_time(delay)), objects);
  return discard_after(iface, prev, objects);
}

tail_t hide_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.fade(unit, owner, instant_in, instant_back, kind, alpha));
  return prev;
}

tail_t show_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.show(unit, owner, instant_in, instant_back, kind));
  return prev;
}

tail_t hides_t::body(Interface::interface_t& iface, tail_t prev)
{
  for (const entry_t& entry : entries) {
    // The owner is checked while the commands are built: an entry whose owner is already gone
    // starts no fade. The remaining fades all hang on the same node, so they start together.
    if (entry.owner.expired()) continue;
    prev->push(
        Interface::make_fade_callback(iface, entry.unit, entry.owner, instant_in, false, kFadeOutKind, entry.alpha));
  }
  return prev;
}

tail_t add_unit_actor_t::body(Interface::interface_t& iface, tail_t prev)
{
  const std::shared_ptr<battle::unit_t> source_unit = source.lock();
  // If the unit is gone by now, neither the actor nor its landing is made.
  if (!source_unit) return prev;
  // The cell and facing go into the command as it is made, so the unit
  // itself is never moved for it.
  if (auto add = unit_actor_maker()->add_actor(iface, *source_unit, {cell_x, cell_y}, facing)) prev->push(add);
  if (entry == 1) {
    const h_rect_t<int> footprint = source_unit->footprint();
    // Only the width counts, so the area is a square of at least one cell. A footprint from 3 to 5
    // has size 2, and at cell (7, 4) covers 7, 4 to 9, 6.
    const std::int32_t size = std::max(1, footprint.right - footprint.left);
    const h_rect_t<int> area{cell_x, cell_y, cell_x + size, cell_y + size};
    // Chained so that the actor is raised before it sinks for one second, and the landing effect
    // comes after the descent.
    prev->push(Interface::make_offset_callback(iface, source_unit->id, kDropHeight))
        ->push(iface.subside(source_unit->id, kDropSeconds))
        ->push(Interface::play_singly(iface, kLandingEffect, area, source_unit->id, area));
  }
  return prev;
}

tail_t del_unit_actor_t::body(Interface::interface_t& iface, tail_t prev)
{
  // Zero means that no other actor is named, so the order's own unit goes.
  const std::int32_t target = erased != 0 ? erased : unit;
  if (fade_time <= 0.0) {
    prev->push(iface.erase_actor(target));
    return prev;
  }
  // The fade knows the token only weakly. The last command of the chain owns it, which keeps the
  // fade in force through the wait and the erasing; without that owner the token would die when
  // this body returns.
  auto token = std::make_shared<int>(0);
  prev->push(Interface::make_fade_callback(iface, target, std::weak_ptr<const void>(token), false, false, kFadeOutKind,
                                           0.0))
      ->push(iface.make_wait_time(fade_time))
      ->push(iface.erase_actor(target))
      ->push(iface.callback(std::move(token)));
  return prev;
}

// Changes the unit's mark and its footer, either at once or behind a run of effects. Both ways
// return the given node, so following orders do not wait for the show.
tail_t modify_actor_t::body(Interface::interface_t& iface, tail_t prev)
{
  const auto mark = Interface::make_manpu_aura_callback(iface, unit, aura);
  // A lambda, so the footer command is made only where it is linked. Text that is not empty takes
  // precedence over the HP figures.
  const auto footer = [&] {
    return text.empty() ? iface.footer_hp(unit, hp, hp_max, hp_style) : iface.footer_text(unit, text);
  };
  // `quiet` wins over `force`: with both set the change is plain. `force` only overrides the check
  // for a fading actor, which is made while the chain is built.
  if (quiet || (!force && iface.is_fading(unit))) {
    prev->push(mark)->push(footer());
    return prev;
  }
  const Interface::singly_targets_t targets{{unit, place}, {unit, place}};
  std::shared_ptr<driver::node_t> node = prev->push(play_singly_list(iface, 40, place, targets));
  // Each effect is linked behind the one before, and the sound behind the last. The mark and
  // footer then change half a second after the sound command.
  for (const std::int32_t effect : {41, 42, 43}) node = node->push(play_singly_list(iface, effect, place, targets));
  node->push(iface.play_se(u"sc112", 1.0f))
      ->push(iface.make_wait_time(0.5))
      ->push(mark)
      ->push(footer())
      ->push(iface.make_wait_time(0.3));
  return prev;
}

tail_t actor_condition_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.conditions(unit, shown, auras));
  return prev;
}

tail_t change_aura_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::make_aura_callback(iface, unit, aura_value, aura_flag));
  return prev;
}

tail_t flash_unit_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::make_unit_singly_callback(kFlashEffect, iface, unit));
  return prev;
}

tail_t set_passive_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.loop_motion(unit, passive, on, restart));
  return prev;
}

tail_t end_hug_t::body(Interface::interface_t& iface, tail_t prev)
{
  return prev->push(iface.place(unit, cell))
      ->push(iface.turn(unit, static_cast<std::uint32_t>(direction), false, false))
      ->push(iface.end_hug(unit));
}

tail_t mirror_t::body(Interface::interface_t& iface, tail_t prev)
{
  // Without a context the sound and effect still play. With one, the grouping fields are wiped so
  // that later orders find nothing of the group before the mirror, and the mirrored unit is noted.
  if (context) {
    context->last_kind = 0;
    context->group = 0;
    context->group_node.reset();
    context->mirror_unit = unit;
    context->seen.clear();
  }
  prev->push(iface.play_se(u"ef906", 1.0f));
  prev->push(Interface::play_singly(iface, kMirrorEffect, place, unit, place));
  // Only the wait is returned, so following orders are held for this half second however long the
  // sound and the effect last.
  return prev->push(iface.make_wait_time(kMirrorHold));
}

tail_t speak_t::body(Interface::interface_t& iface, tail_t prev)
{
  // The single line and the list are independent, so an order that carries both pushes two speak
  // commands. The single line is copied into a list of one.
  if (voice) prev->push(iface.speak_list(std::vector<Interface::voice_candidate_t>{*voice}, {}));
  if (voices && !voices->empty()) prev->push(iface.speak_list(voices, {}));
  return prev;
}

tail_t se_speak_t::body(Interface::interface_t& iface, tail_t prev)
{
  if (!sound.empty()) prev->push(iface.play_se(sound, 1.0f));
  // The lines are copied into a shared list of their own, so the command does not refer to this
  // order's member.
  if (!voices.empty())
    prev->push(iface.speak_list(std::make_shared<std::vector<Interface::voice_candidate_t>>(voices), {}));
  return prev;
}

}  // namespace tobiro::battle::act
