// The animation commands: each captures its values when made and acts on
// the unit's actor only when a driver starts it.
#include "battle/stage/animation_commands.h"

#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/keep_alive.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "puppet/implement.h"
#include "puppet/player.h"
#include "puppet/puppet.h"

namespace tobiro::Interface {
namespace {

// Replaces whatever the actor kept for its previous animation, so that object loses this hold on
// it; a null object only clears the list. The command's own capture still holds the object during
// the clear, so keeping the same one again does not destroy it.
void keep_for_animation(actor_t& actor, const std::shared_ptr<const void>& object)
{
  actor.animation_keep.clear();
  if (object) actor.animation_keep.push_back(object);
}

}  // namespace

// The commands copy this pointer rather than `this`, so they may outlive the animation_commands_t
// that made them, but the implement_t must still exist when they run.
animation_commands_t::animation_commands_t(implement_t& impl_) : impl(&impl_) {}

std::shared_ptr<driver::node_t> animation_commands_t::motion(std::int32_t unit, std::int32_t index,
                                                             std::weak_ptr<const void> owner,
                                                             std::shared_ptr<const void> object, bool restart)
{
  // The index is resolved when the command is made. The lambda captures the entry by value, so it
  // does not refer back to the table when it runs.
  const motion_entry_t& entry = motion_name_table(index);
  return on_actor(
      impl, unit,
      [impl = impl, entry, index, owner = std::move(owner), object = std::move(object), restart](actor_t& actor) {
        // With no puppet, an empty name or an owner already gone, no passive is added, yet the
        // step still goes on to replace the kept object.
        if (actor.puppet && !entry.name.empty() && !owner.expired()) {
          // The passive's token goes to a watcher together with the owner, not into
          // animation_keep, so the clearing below does not release it. A null token gets no
          // watcher.
          if (std::shared_ptr<const void> token =
                  actor.puppet->add_passive(entry.name, index, false, restart, entry.face))
            make_watcher(*impl->core, owner, std::move(token));
        }
        keep_for_animation(actor, object);
      });
}

std::shared_ptr<driver::node_t> animation_commands_t::loop_motion(std::int32_t unit, std::int32_t index, bool on,
                                                                  bool restart)
{
  // Takes no owner and keeps no object: turning the loop off needs a second command with `on`
  // false.
  return on_actor(impl, unit, [=](actor_t& actor) { actor.loop_motion(index, on, restart); });
}

std::shared_ptr<driver::node_t> animation_commands_t::play_animation(std::int32_t unit, std::int32_t index,
                                                                     double min_length,
                                                                     std::shared_ptr<const void> object)
{
  const motion_entry_t& entry = motion_name_table(index);
  return on_actor(impl, unit, [entry, min_length, object = std::move(object)](actor_t& actor) {
    // An entry without a name plays nothing, but the keep is still replaced. Such an entry with a
    // null object therefore just lets go of what the last animation kept.
    if (!entry.name.empty() && actor.puppet) actor.puppet->play(entry.name, entry.face, min_length);
    keep_for_animation(actor, object);
  });
}

std::shared_ptr<driver::node_t> animation_commands_t::play_animation(std::int32_t unit, const std::string& name,
                                                                     std::shared_ptr<const void> object,
                                                                     puppet::face_ex face, double min_length)
{
  return on_actor(impl, unit, [name, face, min_length, object = std::move(object)](actor_t& actor) {
    if (!name.empty() && actor.puppet) actor.puppet->play(name, face, min_length);
    keep_for_animation(actor, object);
  });
}

std::shared_ptr<driver::node_t> animation_commands_t::play_animation(std::int32_t unit, const std::string& name,
                                                                     std::int32_t face_id, double min_length,
                                                                     std::shared_ptr<const void> object)
{
  // The face_ex argument and the changed argument order select the overload above, so this call
  // does not recurse.
  return play_animation(unit, name, std::move(object), puppet::face_ex{face_id, true}, min_length);
}

std::shared_ptr<driver::node_t> animation_commands_t::reset_animation(std::int32_t unit)
{
  return on_actor(impl, unit, [](actor_t& actor) {
    if (!actor.puppet) return;
    puppet::implement_t& raw = *actor.puppet->raw;
    // Acts only on an explicit play that has finished. One still running, or a passive already
    // showing, is left alone, so the command is harmless when it comes early.
    if (raw.player && raw.player->is_explicit && raw.player->finished) raw.choose_passive(false);
  });
}

std::shared_ptr<driver::node_t> animation_commands_t::change_form(std::int32_t unit, std::int32_t kind, float new_scale,
                                                                  float opacity, std::int32_t marker_kind)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.change_form(kind, new_scale, opacity, marker_kind); });
}

std::shared_ptr<driver::node_t> animation_commands_t::attach_accessory(std::int32_t unit, std::int32_t slot,
                                                                       std::int32_t actor_id)
{
  // Runs as a stage step and finds the actor itself, after the record: an unknown actor_id ends it
  // before any lookup of the unit.
  return on_stage(impl, [impl = impl, unit, slot, actor_id] {
    const actorinf_t* record = find_actorinf(actor_id);
    if (record == nullptr) return;
    const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
    if (!actor || !actor->puppet) return;
    actor->puppet->raw->set_accessory(std::uint32_t(slot), model_path(*record));
  });
}

std::shared_ptr<driver::node_t> animation_commands_t::preload(std::vector<std::int32_t> kinds)
{
  // Needs no actor. The list is moved into the command and only read there, so a second run would
  // hand over the same kinds.
  return on_stage(impl, [impl = impl, kinds = std::move(kinds)] { impl->preload_unit_puppets(kinds); });
}

}  // namespace tobiro::Interface
