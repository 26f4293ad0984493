/*
 * Runs commands on stage actors that are looked up by unit id when needed, and tells driver
 * filters which unit ids a node carries. Instant commands look up and call in one step. A lasting
 * command looks its actor up at its start, registers itself with the per-frame lists its dynamic
 * type fits, and then holds the actor weakly until its end hook. The filters read the same id
 * tags, so an unfinished tagged command counts as pending for its units.
 */
#include "battle/stage/actor_commands.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/draw.h"
#include "runtime/driver.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

has_actors_t::has_actors_t(std::vector<std::int32_t> units_) : units(std::move(units_))
{
  // std::unique drops only neighbouring repeats, so the sort must come first: {5, 2, 5} becomes
  // {2, 5}.
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
}

void moment_actor_command_t::act()
{
  // The id sits in a sibling base class, hence the cross-cast; a command without that base does
  // nothing.
  const auto* tag = dynamic_cast<const has_actor_t*>(this);
  if (tag == nullptr) return;
  if (std::shared_ptr<actor_t> found = impl->find_actor(tag->unit)) act_on(*found);
}

void actor_callback_t::act_on(actor_t& actor)
{
  if (function) function(actor);
}

void actors_callback_t::act()
{
  if (!function) return;
  // Ids without an actor are skipped. The shared pointer keeps the actor alive for the whole call,
  // even if the function takes it off the stage.
  for (std::int32_t id : units)
    if (std::shared_ptr<actor_t> found = impl->find_actor(id)) function(*found);
}

void actor_block_callback_t::act()
{
  if (!function) return;
  // One slot per id, null where no actor was found, so the function can match actors to units by
  // index: three ids give three entries.
  std::vector<std::shared_ptr<actor_t>> found;
  found.reserve(units.size());
  for (std::int32_t id : units) found.push_back(impl->find_actor(id));
  function(found);
}

void sustained_actor_command_t::on_start()
{
  const std::shared_ptr<actor_t> found = impl->find_actor(unit);
  // Without an actor the command finishes before it joins a per-frame list, and on_actor_start is
  // not called.
  if (!found) {
    actor.reset();
    finish();
    return;
  }
  const std::shared_ptr<driver::node_t> self = shared_from_this();
  if (auto advancer = std::dynamic_pointer_cast<advancer::node_t>(self)) {
    puppet::holder_t* holder = found->puppet && found->puppet->raw ? found->puppet->raw->holder.get() : nullptr;
    // A command that wants to follow the puppet falls back to the core's advancers when there is
    // no holder, so it still advances.
    if (follow_puppet && holder != nullptr)
      holder->attached().push_back(advancer);
    else
      impl->core->advancers.add(advancer);
  }
  if (auto drawn = std::dynamic_pointer_cast<draw::node_t>(self)) impl->core->draw_nodes.add(drawn);
  if (auto rendered = std::dynamic_pointer_cast<render::node_t>(self)) impl->layer->renders->add(rendered);
  actor = found;
  on_actor_start(*found);
}

void sustained_actor_command_t::on_finish()
{
  sustained_command_t::on_finish();
  // A started command uses only the actor it stored, so a later actor under the same unit is not
  // taken for it. One that ends before starting has nothing stored and looks the unit up. Either
  // way the hook may get null.
  const std::shared_ptr<actor_t> found = started() ? actor.lock() : impl->find_actor(unit);
  on_actor_end(found.get());
}

std::shared_ptr<actor_t> sustained_actor_command_t::resolve_actor()
{
  return started() ? actor.lock() : impl->find_actor(unit);
}

std::shared_ptr<driver::node_t> on_actor(implement_t* impl, std::int32_t unit, std::function<void(actor_t&)> act)
{
  return std::make_shared<actor_callback_t>(impl, unit, std::move(act));
}

void unit_wait_t::advance(const inputter::state_t&)
{
  if (!finished() && watched.expired()) finish();
}

namespace {

// Which tag a node carries for the unit filters, by its dynamic type.
enum class unit_tag_t : std::uint8_t { none, odd, one, many };

// A join runs its filter over every node of a driver, and a cross-cast that
// fails walks the whole class graph of the node's type, so each type is
// classified once (per thread, as drivers are) and only a tagged node is cast.
unit_tag_t unit_tag(const driver::node_t& node)
{
  thread_local std::unordered_map<const std::type_info*, unit_tag_t> known;
  // The entry goes in as none first, so untagged types are remembered too and skip the casts next
  // time.
  const auto [entry, fresh] = known.try_emplace(&typeid(node), unit_tag_t::none);
  if (fresh) {
    // odd_t is tested first, so a type that also carried ids would still match every unit.
    if (dynamic_cast<const odd_t*>(&node) != nullptr)
      entry->second = unit_tag_t::odd;
    else if (dynamic_cast<const has_actor_t*>(&node) != nullptr)
      entry->second = unit_tag_t::one;
    else if (dynamic_cast<const has_actors_t*>(&node) != nullptr)
      entry->second = unit_tag_t::many;
  }
  return entry->second;
}

}  // namespace

bool is_actor_t::operator()(const driver::node_t& node) const
{
  if (node.finished()) return false;
  switch (unit_tag(node)) {
    case unit_tag_t::odd:
      return true;
    case unit_tag_t::one:
      // The reference cast cannot throw, since the tag was found for this very dynamic type.
      return dynamic_cast<const has_actor_t&>(node).unit == unit;
    case unit_tag_t::many: {
      const auto& many = dynamic_cast<const has_actors_t&>(node).units;
      // A linear search, because a node's list built with as_given_t may be unsorted.
      return std::find(many.begin(), many.end(), unit) != many.end();
    }
    case unit_tag_t::none:
      break;
  }
  return false;
}

is_actors_t::is_actors_t(std::vector<std::int32_t> units_) : units(std::move(units_))
{
  std::sort(units.begin(), units.end());
}

is_actors_t::is_actors_t(std::int32_t a, std::int32_t b)
{
  // 0 means no unit: (4, 0) matches unit 4 alone, and (0, 0) leaves only the odd_t nodes.
  if (a != 0) units.push_back(a);
  if (b != 0) units.push_back(b);
  std::sort(units.begin(), units.end());
}

bool is_actors_t::operator()(const driver::node_t& node) const
{
  if (node.finished()) return false;
  switch (unit_tag(node)) {
    case unit_tag_t::odd:
      return true;
    case unit_tag_t::one:
      return std::binary_search(units.begin(), units.end(), dynamic_cast<const has_actor_t&>(node).unit);
    case unit_tag_t::many: {
      const auto& many = dynamic_cast<const has_actors_t&>(node).units;
      // The binary search runs over the filter's own list, which the constructors sort; the node's
      // list may be in any order.
      return std::any_of(many.begin(), many.end(),
                         [this](std::int32_t id) { return std::binary_search(units.begin(), units.end(), id); });
    }
    case unit_tag_t::none:
      break;
  }
  return false;
}

}  // namespace tobiro::Interface
