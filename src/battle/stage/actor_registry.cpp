// The stage's actors by unit id: adding one from its init record, finding
// one through a cache of the last two look-ups, erasing one, and what is
// left of a unit once its actor is gone.
#include <cmath>
#include <limits>

#include "battle/stage/actor_speech.h"
#include "battle/stage/cockpit_maker_service.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_math.h"
#include "battle/system/battle_parts.h"
#include "battle/system/record_in_effect.h"
#include "battle/system/unit_seam.h"
#include "game_data/bt_config.h"
#include "game_data/records/unit_actor.h"
#include "game_data/static_tables.h"
#include "game_data/table_lookup.h"
#include "puppet/holder.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"

namespace tobiro::Interface {

// Here rather than with the drivers: the actor map and the residua need the
// complete actor.
implement_t::implement_t(const std::shared_ptr<implement_t>& self, core::core_t& core_, core::has_3d_t* layer_,
                         core::scenario_bridge_t* events_)
    : core(&core_),
      layer(layer_),
      events(events_),
      first_driver(std::make_shared<driver::container_t>(core_.advancers, kFirstDriverOrder)),
      second_driver(std::make_shared<driver::container_t>(core_.advancers, kSecondDriverOrder)),
      first_driver_ptr(first_driver.get()),
      second_driver_ptr(second_driver.get()),
      residua(std::make_shared<std::map<std::int32_t, residuum_t>>()),
      actor_records_hold_(data::hold_actor_table())
{
  order = kOrder;
  cockpit = cockpit_maker()->make(*this);
  cockpit_ptr = cockpit.get();
  core_.advancers.add(self);
}

implement_t::~implement_t() { clear_voice_ready_times(); }

const actorinf_t* find_actorinf(std::int32_t id) { return data::find_by_key(data::actor_table().records(), id); }

std::shared_ptr<actor_t> implement_t::add_actor(const std::shared_ptr<actor_init_t>& init)
{
  if (!init) return nullptr;
  const auto* unit_init = dynamic_cast<const unit_actor_init_t*>(init.get());
  if (unit_init != nullptr && unit_init->unit == 0) return nullptr;
  const actorinf_t* record = unit_init != nullptr ? find_actorinf(unit_init->actor_id) : nullptr;
  if (record == nullptr) return nullptr;

  actor_setup_t setup;
  setup.implement = this;
  setup.record = record;
  setup.cell = unit_init->cell;
  setup.world_point = cell_world_point(unit_init->cell);
  setup.heading = static_cast<std::uint32_t>(unit_init->direction) < 8u
                      ? float(unit_init->direction) * 6.2831855f * 0.125f
                      : std::numeric_limits<float>::quiet_NaN();
  setup.puppet_flag = unit_init->puppet_flag;
  setup.effect_flag = unit_init->effect_flag;
  std::shared_ptr<actor_t> actor = pre_shared::make<actor_t>(*unit_init, setup);
  // A new effect actor takes along what the stage holds out for them.
  if (actor->effect_flag != 0)
    if (std::shared_ptr<const void> object = take_along_object.lock()) actor->take_along(object, true);

  ++actor_count;
  actors[unit_init->unit] = actor;
  if (actor_cache[0].unit != 0) actor_cache[1] = actor_cache[0];
  actor_cache[0] = {unit_init->unit, actor};
  return actor;
}

std::shared_ptr<actor_t> implement_t::find_actor(std::int32_t unit)
{
  if (unit == 0) return nullptr;
  if (actor_cache[0].unit == unit)
    if (std::shared_ptr<actor_t> a = actor_cache[0].actor.lock()) return a;
  if (actor_cache[1].unit == unit)
    if (std::shared_ptr<actor_t> a = actor_cache[1].actor.lock()) {
      std::swap(actor_cache[0], actor_cache[1]);
      return a;
    }
  const auto it = actors.find(unit);
  if (it == actors.end()) return nullptr;
  if (actor_cache[0].unit != 0) actor_cache[1] = actor_cache[0];
  actor_cache[0] = {unit, it->second};
  return it->second;
}

namespace {

// Lasting commands that move in step with the actor's puppet would never be
// advanced again once the puppet goes; the core advances them from now on,
// so each ends on its next pass as its actor is gone.
void release_attached_commands(core::core_t& core, actor_t* actor)
{
  puppet::holder_t* holder = actor && actor->puppet && actor->puppet->raw ? actor->puppet->raw->holder.get() : nullptr;
  if (!holder || !holder->attached_advancers) return;
  for (const std::weak_ptr<advancer::node_t>& attached : *holder->attached_advancers)
    if (std::shared_ptr<advancer::node_t> node = attached.lock()) core.advancers.add(node);
  holder->attached_advancers->clear();
}

}  // namespace

void implement_t::erase_actor(std::int32_t unit)
{
  if (unit == 0) return;
  const auto it = actors.find(unit);
  if (it != actors.end()) {
    // The figure goes at once, even while a command still holds the actor.
    if (it->second && it->second->puppet) it->second->retained.push_back(it->second->puppet->add_alpha(0.0));
    release_attached_commands(*core, it->second.get());
    actors.erase(it);
  }
  for (cache_entry_t& entry : actor_cache)
    if (entry.unit == unit) entry.unit = 0;
  if (battle_cockpit) battle_cockpit->on_unit_removed(unit, 0);
}

const action_informer_t* implement_t::informer_of(std::int32_t unit)
{
  if (unit == 0) return nullptr;
  if (std::shared_ptr<actor_t> actor = find_actor(unit)) return actor.get();
  const auto it = residua->find(unit);
  return it != residua->end() ? &it->second : nullptr;
}

namespace {

float status_scale(const battle::unit_t& unit)
{
  if (unit.flags[1] & 0x04) return data::bt_config_float_or(data::config_hostile_form_scale, 1.0f);
  if (unit.flags[0] & 0x0C) return data::bt_config_float_or(data::config_friendly_form_scale, 1.0f);
  return 1.0f;
}

// The btActor id of the unit's record in effect; 0 without a record.
std::int32_t actor_id_in_effect(const battle::unit_t& unit)
{
  const info::unitinf_t* in_effect = record_in_effect(unit);
  return in_effect ? info::actor_id_of(*in_effect) : 0;
}

}  // namespace

unit_extent_t implement_t::unit_extent(std::int32_t unit)
{
  if (const action_informer_t* informer = informer_of(unit))
    return {informer->scale(), informer->radius(), informer->height(), true};
  if (units == nullptr) return {};
  const auto it = units->find(unit);
  if (it == units->end() || !it->second) return {};
  const std::int32_t actor_id = actor_id_in_effect(*it->second);
  const actorinf_t* record = actor_id != 0 ? find_actorinf(actor_id) : nullptr;
  if (record == nullptr) return {};
  return {status_scale(*it->second), std::isnan(record->radius) ? 5.0f : record->radius,
          std::isnan(record->height) ? 1.0f : record->height, true};
}

const D3DXVECTOR3& implement_t::actor_position(std::int32_t unit)
{
  static const D3DXVECTOR3 none(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::quiet_NaN());
  if (std::shared_ptr<actor_t> actor = find_actor(unit)) return actor->world_point;
  return none;
}

}  // namespace tobiro::Interface
