// The actors of the battle system's units and floor objects.
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/object_actor_init.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "puppet/accessory.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

constexpr std::uint8_t record_flag_may_hide = 0x01;    // byte 71, bit 0
constexpr std::uint8_t difficulty_shows_traps = 0x01;  // flag byte, bit 0
// A fade-in's request takes the key the presentation orders give their
// hiding fades.
constexpr std::int32_t fade_in_key = -1;
// A dropped object starts this high above its cell and sinks at this pace.
constexpr float drop_height = 2.0f;
constexpr double drop_sink_speed = 1.0;

}  // namespace

void stage_parts_t::add_actor(std::int32_t unit_id, actor_queue_t queue)
{
  if (!system_) return;
  if (const auto found = system_->registry.units().find(unit_id);
      found != system_->registry.units().end() && found->second) {
    const unit_t& unit = *found->second;
    // The actor faces as the unit does: a unit restored from a save keeps
    // the facing it was saved with.
    enqueue(stage.add_actor(Interface::make_unit_actor_init(unit, unit.cell, unit.dir)), queue);
    return;
  }
  for (const auto& entry : system_->registry.lowers())
    if (entry.second && entry.second->id == unit_id) {
      show_lower(*entry.second, queue);
      return;
    }
}

// The hold is the fade's owner: the fader keeps the actor transparent while
// it lives and returns it to opaque over the time once the next command
// drops it. An actor comes whole, so a fade-in at once leaves it as it is:
// a hold would hide it until the fader's next running frame.
void stage_parts_t::fade_in(std::int32_t unit_id, double seconds)
{
  if (!(seconds > 0.0)) return;
  auto hold = std::make_shared<int>(0);
  append(stage.fade(unit_id, hold, true, seconds, fade_in_key, 0.0));
  append(stage.callback(std::move(hold)));
}

void stage_parts_t::fade_in_after(std::int32_t unit_id, std::weak_ptr<const void> preceding)
{
  append(stage.fade(unit_id, std::move(preceding), true, false, fade_in_key, 0.0));
}

bool stage_parts_t::is_fading(std::int32_t unit_id) { return stage.is_fading(unit_id); }

void stage_parts_t::queue_actor_exit(std::int32_t unit_id, std::weak_ptr<const void> holder)
{
  stage.driver()->push(stage.wait_watch(std::move(holder)))->push(stage.erase_actor(unit_id));
}

void stage_parts_t::erase_actor(std::int32_t unit_id) { append(stage.erase_actor(unit_id)); }

void stage_parts_t::keep_with_actor(std::int32_t unit_id, std::shared_ptr<void> object)
{
  append(Interface::hold(stage, unit_id, std::move(object)));
}

void stage_parts_t::drop_into_place(std::int32_t object_id, double wait)
{
  const std::shared_ptr<driver::node_t> lift = Interface::make_offset_callback(stage, object_id, drop_height);
  append(lift);
  stage.first_driver()
      ->push(stage.wait_watch(lift))
      ->push(stage.make_wait_time(wait))
      ->push(stage.subside(object_id, drop_sink_speed));
}

void stage_parts_t::collect_resources(std::vector<std::shared_ptr<const void>>& out)
{
  std::vector<std::shared_ptr<void>> kept;
  for (const auto& [unit, actor] : stage.impl->actors) {
    if (!actor || !actor->puppet || !actor->puppet->raw) continue;
    const puppet::implement_t& figure = *actor->puppet->raw;
    if (figure.holder) figure.holder->keep_resources(kept);
    puppet::keep_accessory_resources(figure.accessories.get(), kept);
  }
  out.insert(out.end(), kept.begin(), kept.end());
}

void stage_parts_t::show_lower(const lower_t& object, actor_queue_t queue)
{
  enqueue(stage.add_actor(Interface::make_lower_actor_init(object)), queue);
  const auto* trap = dynamic_cast<const ltrap_t*>(&object);
  if (!trap || !trap->record || (trap->record->flags71 & record_flag_may_hide) == 0) return;
  if (system_ && system_->difficulty() && (system_->difficulty()->flags & difficulty_shows_traps) != 0) return;
  append(stage.ignite(object.id, !trap->ext, trap->ext));
}

}  // namespace tobiro::battle
