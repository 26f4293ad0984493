#include "battle/turn/procedure/rules_turn_end_services.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "battle/act/hud_orders.h"
#include "battle/logic/actions/valet_entry.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/attack_damage.h"
#include "battle/logic/actions/defeat.h"
#include "battle/logic/actions/result_presentation.h"
#include "battle/logic/dp_changes.h"
#include "battle/logic/passive_triggers.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/skill_use.h"
#include "backends/render_view_state.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/actor_steps.h"
#include "battle/system/battle_system.h"
#include "battle/turn/callbacks/trigger_callbacks.h"
#include "battle/turn/conditions/icon_emitters.h"
#include "battle/turn/end/turn_end_group.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/end/world_state_ends.h"
#include "battle/turn/helpers/boss_fall_list.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/defeat_list_sink.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/turn/orders/status_orders.h"
#include "battle/turn/procedure/party_departures.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

// A death at the turn end is a plain defeat: it earns what a defeat earns.
constexpr std::int32_t defeat_kind_plain = 0;

// The defeat's orders in the turn's list, each naming the fallen unit and
// the unit that caused the turn end's change.
class turn_end_defeat_sink_t final : public defeat_list_sink_t {
 public:
  turn_end_defeat_sink_t(act::order_list_t& orders, const unit::unit_t& unit, const unit::unit_t* related)
      : defeat_list_sink_t(orders), unit_(unit), group_(unit, related)
  {
  }
  void log_line(const std::u16string& text, const std::vector<std::int32_t>&) override
  {
    orders_.push_back(act::make_log(group_.get(), unit_.id, std::make_shared<const std::u16string>(text)));
  }
  void show_dp(std::int32_t dp, const std::vector<std::int32_t>&) override
  {
    orders_.push_back(act::make_change_dp(group_.get(), unit_.id, dp));
  }
  void level_up(const logic::level_up_order_t& order) override
  {
    const battle::unit_t* target = unit_of(order.unit_id);
    if (!target) return;
    orders_.push_back(act::make_change_lv(group_.get(), *target, order.level, order.hp, order.max_hp,
                                          order.pinched ? 1 : 0, order.flag != 0, order.kind));
  }
  void actor_condition(std::int32_t unit_id, const std::vector<std::int32_t>& passive32,
                       const std::vector<unit::unit_t::passive95_t>& passive95) override
  {
    std::vector<Interface::aura_spec_t> auras;
    for (const auto& entry : passive95) auras.push_back({entry.value, entry.first, entry.second});
    orders_.push_back(
        act::make_actor_condition(group_.get(), unit_id, std::vector<std::int32_t>(passive32), std::move(auras)));
  }

 private:
  const battle::unit_t* unit_of(std::int32_t id) const
  {
    if (id == unit_.id) return &unit_;
    if (!unit_.system) return nullptr;
    const auto found = unit_.system->registry.units().find(id);
    return found == unit_.system->registry.units().end() ? nullptr : found->second.get();
  }

  const unit::unit_t& unit_;
  turn_end_group_t group_;
};

std::shared_ptr<unit::unit_t> shared_unit(unit::unit_t& unit)
{
  return std::dynamic_pointer_cast<unit::unit_t>(unit.weak_from_this().lock());
}

std::int32_t record_id_of(const unit::unit_t& unit)
{
  const info::unitinf_t* record = unit.current_record ? unit.current_record : unit.record;
  return record ? record->id : 0;
}

class rules_turn_end_services_impl_t final : public turn_end_services_t {
 public:
  bool dp_step(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related) override
  {
    const logic::dp_drain_t drain = logic::drain_dp();
    if (!drain.valid) return false;
    const turn_end_group_t group(player, related);
    orders.push_back(act::make_change_dp(group.get(), player.id, drain.dp));
    if (drain.leaving.empty() || !player.system) return true;
    std::vector<std::shared_ptr<unit::unit_t>> leaving;
    for (const std::int32_t id : drain.leaving) {
      const auto found = player.system->registry.units().find(id);
      if (found != player.system->registry.units().end())
        if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(found->second)) leaving.push_back(std::move(unit));
    }
    act::units_leave_battle(orders, leaving, nullptr);
    emit_darkness_update(*player.system, orders, related, related == nullptr);
    return true;
  }

  // One strike of the skill as the attack action computes it, without a
  // use: no item, no follow-up, no subject to mark a critical on.
  attack_hit_t attack_hit_damage(unit::unit_t& attacker, unit::unit_t& defender, const info::skillinf_t& skill) override
  {
    std::shared_ptr<unit::unit_t> attacking = shared_unit(attacker);
    std::shared_ptr<unit::unit_t> defending = shared_unit(defender);
    if (!attacking || !defending) return {};
    logic::combatant_t striker(std::move(attacking));
    logic::combatant_t target(std::move(defending));
    logic::attack_t attack(nullptr, &striker, nullptr, nullptr, &skill, nullptr);
    if (!attack.is_hit(target)) return {};
    logic::passive_source_t source{nullptr, &attacker};
    logic::strike_t strike;
    strike.attacker = &striker;
    strike.source = &source;
    strike.target = &target;
    strike.record = &skill;
    strike.hp_target = target.cap_by_hp();
    bool pierce = false;
    const double damage = logic::compute_attack_damage(strike, pierce);
    if (!std::isfinite(damage)) return {};
    return {true, damage};
  }

  // The centre of the unit's area on the floor, projected with the view the
  // last 3D update or draw left; nothing is on screen before the first.
  bool on_screen(const unit::unit_t& unit) override
  {
    const render::view_state_t& view = render::view_state;
    if (view.viewport.Width == 0 || view.viewport.Height == 0) return false;
    const D3DXVECTOR3 at = Interface::cell_to_world_point(unit.area_center());
    if (std::isnan(at.x) || std::isnan(at.z)) return false;
    D3DXVECTOR3 projected;
    D3DXVec3Project(&projected, &at, &view.viewport, nullptr, nullptr, &view.view_projection);
    const float left = float(view.viewport.X);
    const float top = float(view.viewport.Y);
    return left <= projected.x && projected.x < left + float(view.viewport.Width) && top <= projected.y &&
           projected.y < top + float(view.viewport.Height);
  }

  void trigger_passive(unit::unit_t& unit, std::int32_t passive) override
  {
    if (!unit.system) return;
    auto& queue = unit.system->use_queues().trigger_queue;
    logic::passive_trigger_pick(unit, passive,
                                [&](std::int32_t race_marker, const info::passiveinf_t&, const info::skillinf_t& skill,
                                    const logic::hit_support_passive_t&) {
                                  queue_triggered_use(unit, queue, race_marker, &skill);
                                  return true;
                                });
  }

  void handle_death(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, std::int32_t cause,
                    const std::uint32_t (&cause_detail)[2]) override
  {
    // The bogey stands in for the player and keeps no HP of its own: it
    // never falls, and the HP it shows never decides the battle.
    if (unit.type == unit_type_bogey) return;
    if (unit.is_player()) {
      player_death(orders, unit, related, cause, cause_detail);
      return;
    }
    system_t* system = unit.system;
    if (!system) return;
    // The unit is defeated once: a second report of the same death finds
    // it gone from the map.
    const auto found = system->registry.units().find(unit.id);
    if (found == system->registry.units().end() || found->second.get() != &unit) return;
    const std::shared_ptr<battle::unit_t> keep = found->second;
    turn_end_defeat_sink_t sink(orders, unit, related);
    const std::uint32_t type = unit.type_word();
    logic::remove_from_field(system, unit);
    if (type & 0xFF) {
      // A fallen valet leaves with the party's other departures: it takes
      // what it carries along and its actor goes as on a departure.
      logic::store_valet_leave_record(unit);
      sink.dead_to_hide({true, unit.id, record_id_of(unit), unit.area(), true, (type & 0x400) != 0, 0});
    } else {
      logic::present_defeat_in_orders(sink, related, unit, defeat_kind_plain, 0, false);
    }
    emit_darkness_update(*system, orders, related, related == nullptr);
  }

  // A boss fallen at its turn end: its side's reservations, and after the
  // last boss every other unit of the hostile side goes. The fallen boss
  // itself is out of the unit map meanwhile: its own death handling, which
  // follows, settles its defeat.
  void extra_death_presentation(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related,
                                double delay) override
  {
    system_t* system = unit.system;
    if (!system) return;
    const auto found = system->registry.units().find(unit.id);
    if (found == system->registry.units().end() || found->second.get() != &unit) return;
    const std::shared_ptr<battle::unit_t> fallen = found->second;
    system->registry.units().erase(found);
    boss_fall_list_t fall(*system, orders, related);
    logic::present_boss_defeat_orders(fall, unit, delay, related);
    system->registry.units().emplace(unit.id, fallen);
  }

  // Nothing defines the chain step: a chain partner takes none.
  void chain_step(act::order_list_t&, unit::unit_t&) override {}
  // Nothing defines the order a lasting trap makes: none is made.
  void lasting_trap_order(act::order_list_t&, const std::shared_ptr<lower_t>&, unit::unit_t*) override {}

  void passive32_refresh(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related) override
  {
    present_condition_icons(orders, unit, related);
  }

  // The sense the world effects gave goes with them: the marker mode
  // follows what the world still holds.
  void world_effect_orders(act::order_list_t& orders, unit::unit_t& unit, std::int32_t bits_before,
                           std::int32_t bits_now, std::int32_t combined, unit::unit_t* related) override
  {
    present_sense_gain(orders, unit, std::uint32_t(bits_now), std::uint32_t(bits_before), combined, related);
  }

  // A trap whose life ran out leaves the floor with a line on the log.
  void ended_trap_orders(act::order_list_t& orders, unit::unit_t& unit,
                         const std::vector<std::shared_ptr<lower_t>>& traps, unit::unit_t* related) override
  {
    present_lowers_removed(orders, unit, traps, related);
  }

 private:
  static void player_death(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related, std::int32_t cause,
                           const std::uint32_t (&cause_detail)[2])
  {
    std::optional<logic::defeater_identity_t> identity;
    if (cause_detail[0] != 0)
      identity = logic::defeater_identity_t{std::int32_t(cause_detail[0]), std::uint16_t(cause_detail[1])};
    turn_end_defeat_sink_t sink(orders, player, related);
    // The fallen player leaves the map, so that the game-over check finds
    // no player once the turn's presentation is over.
    if (system_t* system = player.system) system->registry.units().erase(player.id);
    logic::record_player_defeat(nullptr, player, cause, identity, [&](const std::shared_ptr<battle::unit_t>& bogey) {
      // The bogey goes with its actor: left on the map it would stand
      // unowned, and a restore would take it for the player's again.
      if (system_t* system = player.system) {
        const auto it = system->registry.units().find(bogey->id);
        if (it != system->registry.units().end() && it->second == bogey) system->registry.units().erase(it);
      }
      logic::emit_del_unit_actor(sink, related, nullptr, player, *bogey);
    });
  }
};

}  // namespace

turn_end_services_t& rules_turn_end_services()
{
  static rules_turn_end_services_impl_t services;
  return services;
}

}  // namespace tobiro::battle::turn
