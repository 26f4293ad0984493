// The bond commands: each captures its values when made and acts on the
// units' actors only when a driver starts it.
#include "battle/stage/bond_commands.h"

#include "battle/stage/actor_attach.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"

namespace tobiro::Interface {

// Both are kept as plain pointers, so the implement and the chains must outlive this object.
bond_commands_t::bond_commands_t(implement_t& impl_, command_chains_t& chains_) : impl(&impl_), chains(&chains_) {}

std::shared_ptr<driver::node_t> bond_commands_t::keep_object(std::int32_t unit, std::shared_ptr<const void> object)
{
  return on_actor(impl, unit, [object = std::move(object)](actor_t& actor) {
    // The object is copied, not moved, so the command keeps its own reference too, and each start
    // adds another entry. A null object adds nothing.
    if (object) actor.keep.push_back(object);
  });
}

std::shared_ptr<driver::node_t> bond_commands_t::attach(std::int32_t unit, std::shared_ptr<const void> object,
                                                        std::weak_ptr<const void> token)
{
  return make_attach_callback(*chains, unit, std::move(object), std::move(token));
}

std::shared_ptr<driver::node_t> bond_commands_t::unit_wait(std::int32_t unit, std::weak_ptr<const void> watched)
{
  // The lock is taken when the command is made, not when it starts: an object already gone by then
  // is passed on as null.
  return std::make_shared<unit_wait_t>(impl, unit, watched.lock());
}

std::shared_ptr<driver::node_t> bond_commands_t::begin_hug(std::int32_t unit, std::int32_t partner, bool at_once)
{
  // The partner is captured as a number and looked up at the start, so it may appear after the
  // command is made. If it is not found, nothing happens.
  return on_actor(impl, unit, [impl = impl, partner, at_once](actor_t& actor) {
    if (const std::shared_ptr<actor_t> carrier = impl->find_actor(partner)) actor.hug_by(*carrier, at_once);
  });
}

std::shared_ptr<driver::node_t> bond_commands_t::hug_with(std::int32_t unit, std::int32_t partner)
{
  return on_actor(impl, unit, [impl = impl, partner](actor_t& actor) {
    if (const std::shared_ptr<actor_t> carrier = impl->find_actor(partner)) actor.hug_with(*carrier);
  });
}

std::shared_ptr<driver::node_t> bond_commands_t::end_hug(std::int32_t unit)
{
  return on_actor(impl, unit, [](actor_t& actor) { actor.end_carrying_hug(); });
}

std::shared_ptr<driver::node_t> bond_commands_t::connect_bogeys(std::vector<std::int32_t> units)
{
  return std::make_shared<actor_block_callback_t>(impl, std::move(units),
                                                  [](const std::vector<std::shared_ptr<actor_t>>& actors) {
                                                    // The first unit is the master; without it, or with
                                                    // fewer than two entries, no link is made.
                                                    if (actors.size() < 2 || !actors.front()) return;
                                                    // Missing actors and repeats of the master are
                                                    // passed over: units 5, 7, 5, 9 connect 7 and 9 to
                                                    // 5.
                                                    for (std::size_t i = 1; i < actors.size(); ++i)
                                                      if (actors[i] && actors[i] != actors.front())
                                                        actors.front()->connect_bogey(*actors[i]);
                                                  });
}

std::shared_ptr<driver::node_t> bond_commands_t::hold_bogeys(std::int32_t unit, std::weak_ptr<const void> holder,
                                                             std::uint32_t lists)
{
  // The command holds the token weakly and does not prolong the hold; if the holder is gone before
  // the start, no hold is placed.
  return on_actor(impl, unit,
                  [holder = std::move(holder), lists](actor_t& actor) { actor.hold_bogeys(holder, lists); });
}

}  // namespace tobiro::Interface
