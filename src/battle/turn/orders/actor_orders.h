// Orders that change the actors on the stage: removing one, its death
// motion, its condition icons, hiding several, the marked units and the
// markers' blind mode; and the flushes that turn one step's collected
// stage changes into such orders.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "battle/logic/stage_changes.h"
#include "battle/stage/actor_records.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::act {

using order_list_t = std::vector<std::shared_ptr<order_t>>;

// The unit whose actor an order changes, apart from the unit that decides
// how the order is joined.
struct has_target_t {
  std::int32_t target = 0;
};

class del_unit_actor_t : public toppable_t, public has_target_t {
 public:
  del_unit_actor_t(std::int32_t unit, std::int32_t target, double delay);
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  double delay = 0.0;
};

class dead_anime_t : public toppable_t, public has_target_t {
 public:
  dead_anime_t(std::int32_t target, double delay);
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  double delay = 0.0;
};

class actor_condition_t : public toppable_t, public has_target_t {
 public:
  actor_condition_t(const unit_group_t* group, std::int32_t unit, std::int32_t target,
                    std::vector<std::int32_t>&& conditions, std::vector<Interface::aura_spec_t>&& passives);
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::vector<std::int32_t> conditions;
  std::vector<Interface::aura_spec_t> passives;
};

class hides_t : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::vector<logic::scoped_t::hide_entry_t> entries;
  bool from_chain = false;
};

class marker_t : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::set<std::int32_t> marked;
};

class marker_blind_t : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  bool blind = false;
};

std::shared_ptr<del_unit_actor_t> make_del_unit_actor(std::int32_t unit, std::int32_t target, double delay);
// For no unit, waiting for every running command, at once.
std::shared_ptr<del_unit_actor_t> make_del_unit_actor_plain(std::int32_t target);
std::shared_ptr<actor_condition_t> make_actor_condition(const unit_group_t* group, std::int32_t unit,
                                                        std::int32_t target, std::vector<std::int32_t>&& conditions,
                                                        std::vector<Interface::aura_spec_t>&& passives);

// The flush of one unit that arrived: hides, discards (chained with
// `chain`), the markers when they changed; the blind value becomes 0.
void push_player_scope_orders(order_list_t& orders, logic::scoped_t& changes, std::int32_t unit, bool chain);
// The flush of a group: its discards are always chained; the blind switch
// is sent when the blind value changed to a value other than 0.
void flush_stage_changes_group(order_list_t& orders, logic::scoped_t& changes, const std::vector<std::int32_t>& units,
                               bool chain, std::int32_t blind, bool force_marks);

}  // namespace tobiro::battle::act
