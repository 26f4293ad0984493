// What the turn ends ask of the rules, the skill actions and the stage
// that has no home of its own yet: the DP and chain steps, the attack of a
// floor object or a hug partner, the screen test, pinch and hunger
// triggers, the death handling after a turn end, and the order builders of
// the condition-change presentation. The null object answers as a battle
// without these services: no DP gauge, no hit, off screen, nothing handled
// and nothing appended.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/turn/orders/actor_orders.h"
#include "foundation/service_slot.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle {
class lower_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

struct attack_hit_t {
  bool hit = false;
  double damage = 0.0;
};

class turn_end_services_t {
 public:
  virtual ~turn_end_services_t() = default;

  // Lowers the party's DP, appends the gauge change and applies what a
  // spent gauge brings; true when the DP gauge is in use.
  virtual bool dp_step(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related) = 0;
  // The chain step with the system's living chain partner, when there is
  // one. Nothing defines what the step does.
  virtual void chain_step(act::order_list_t& orders, unit::unit_t& player) = 0;
  // One attack of the skill record from the attacker on the defender.
  virtual attack_hit_t attack_hit_damage(unit::unit_t& attacker, unit::unit_t& defender,
                                         const info::skillinf_t& skill) = 0;
  // Whether the centre of the unit's area projects into the visible screen.
  virtual bool on_screen(const unit::unit_t& unit) = 0;
  // Picks a triggered skill of the unit's records of the passive and hands
  // it to the battle's trigger queue.
  virtual void trigger_passive(unit::unit_t& unit, std::int32_t passive) = 0;
  // What follows a death at a turn end: the player's death handling with
  // its cause, or the npc death handling.
  virtual void handle_death(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, std::int32_t cause,
                            const std::uint32_t (&cause_detail)[2]) = 0;
  // The extra death presentation of a unit with side bit 9.
  virtual void extra_death_presentation(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related,
                                        double delay) = 0;
  // The order that names a trap still lying on the floor. Nothing defines
  // which order that is.
  virtual void lasting_trap_order(act::order_list_t& orders, const std::shared_ptr<lower_t>& trap,
                                  unit::unit_t* related) = 0;
  // The unit's condition icons after its conditions changed.
  virtual void passive32_refresh(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related) = 0;
  // The timed world effects that ran out at the unit's turn end: the sense
  // bits they held before and those still held, and the world's combined
  // bit word, the stage's marker mode from then on.
  virtual void world_effect_orders(act::order_list_t& orders, unit::unit_t& unit, std::int32_t bits_before,
                                   std::int32_t bits_now, std::int32_t combined, unit::unit_t* related) = 0;
  // The traps whose life ran out at the unit's turn end.
  virtual void ended_trap_orders(act::order_list_t& orders, unit::unit_t& unit,
                                 const std::vector<std::shared_ptr<lower_t>>& traps, unit::unit_t* related) = 0;
};

// No DP gauge, chain partner, strike, trigger or death handling.
class null_turn_end_services_t : public turn_end_services_t {
 public:
  bool dp_step(act::order_list_t&, unit::unit_t&, unit::unit_t*) override { return false; }
  void chain_step(act::order_list_t&, unit::unit_t&) override {}
  attack_hit_t attack_hit_damage(unit::unit_t&, unit::unit_t&, const info::skillinf_t&) override { return {}; }
  bool on_screen(const unit::unit_t&) override { return false; }
  void trigger_passive(unit::unit_t&, std::int32_t) override {}
  void handle_death(act::order_list_t&, unit::unit_t&, unit::unit_t*, std::int32_t, const std::uint32_t (&)[2]) override
  {
  }
  void extra_death_presentation(act::order_list_t&, unit::unit_t&, unit::unit_t*, double) override {}
  void lasting_trap_order(act::order_list_t&, const std::shared_ptr<lower_t>&, unit::unit_t*) override {}
  // These three say once on the log that nothing builds their orders.
  void passive32_refresh(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related) override;
  void world_effect_orders(act::order_list_t& orders, unit::unit_t& unit, std::int32_t bits_before,
                           std::int32_t bits_now, std::int32_t combined, unit::unit_t* related) override;
  void ended_trap_orders(act::order_list_t& orders, unit::unit_t& unit,
                         const std::vector<std::shared_ptr<lower_t>>& traps, unit::unit_t* related) override;
};

// Says once on the log that no builder of `what` exists, so nothing is shown
// for it; `noted` remembers that it was said.
void note_missing_builder(bool& noted, const char* what);

service_slot<turn_end_services_t>& turn_end_services();

}  // namespace tobiro::battle::turn
