// What the player's unit sees from a cell: the whole room in a lit room
// with limited sight, otherwise everything within its sight range, which a
// scope token keeps on the stage for as long as the player sees that way.
// The core records the view in a view update and hands the token and the
// update to two callbacks; the order-list form turns both into orders.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "battle/logic/stage_changes.h"
#include "battle/turn/orders/actor_orders.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
struct sight_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

// How the units and floor objects in view are recorded into a view update.
// The view rules install themselves; the null object records nothing, so
// no view orders follow.
class view_recorder_t {
 public:
  virtual ~view_recorder_t() = default;
  // What the stage last showed of the player's view; every view update of
  // the player is made with it.
  virtual logic::shown_state_t& marker_state(unit::unit_t& player) = 0;
  // Everything the player sees in the room; the units of `forced` count as
  // seen there whatever the sight.
  virtual void note_room(system_t& system, unit::unit_t& player, std::int32_t cells, std::set<std::int32_t> forced,
                         std::int32_t room, logic::scoped_t& update) = 0;
  // Every unit and floor object within `cells` of the player.
  virtual void note_all_sighted(system_t& system, unit::unit_t& player, std::int32_t cells,
                                logic::scoped_t& update) = 0;
  // One npc as the player sees it by distance.
  virtual void note_sighted(system_t& system, unit::unit_t& player, unit::unit_t& npc, std::int32_t cells,
                            logic::scoped_t& update) = 0;
  // One npc shown to the player in its room, counted only when `seen`.
  virtual void note_shown(unit::unit_t& npc, bool seen, logic::scoped_t& update) = 0;
};

class null_view_recorder_t : public view_recorder_t {
 public:
  logic::shown_state_t& marker_state(unit::unit_t&) override { return marker_state_; }
  void note_room(system_t&, unit::unit_t&, std::int32_t, std::set<std::int32_t>, std::int32_t,
                 logic::scoped_t&) override
  {
  }
  void note_all_sighted(system_t&, unit::unit_t&, std::int32_t, logic::scoped_t&) override {}
  void note_sighted(system_t&, unit::unit_t&, unit::unit_t&, std::int32_t, logic::scoped_t&) override {}
  void note_shown(unit::unit_t&, bool, logic::scoped_t&) override {}

 private:
  logic::shown_state_t marker_state_;
};

service_slot<view_recorder_t>& view_recorder();

using scope_token_t = std::shared_ptr<std::uint32_t>;
using scope_token_callback_t =
    std::function<void(unit::unit_t& unit, std::int32_t range, const scope_token_t& token, bool instant)>;
using view_consumer_t = std::function<void(logic::scoped_t&& update)>;

// The view mode the consumers of a view update are given: 1 for unlimited
// sight, 2 for limited.
std::int32_t view_mode_of(const unit::sight_t& sight);

// The core. `cell` is a grid number (-1 off the floor). Without a running
// battle it does nothing.
void update_view_scope(unit::unit_t& player, std::int32_t cell, const unit::sight_t& sight, bool instant, bool forced,
                       const scope_token_callback_t& on_token, const view_consumer_t& consume);

// A scope order for the token: with `instant` anchored at the unit and
// waiting for nothing else, otherwise naming no unit and starting a chain
// of its own at once.
void append_scope_order(act::order_list_t& orders, unit::unit_t& unit, std::int32_t range, const scope_token_t& token,
                        bool instant);
// A scope order anchored at the unit in both cases; without `instant` it
// starts a chain of its own.
void append_unit_scope_order(act::order_list_t& orders, unit::unit_t& unit, std::int32_t range,
                             const scope_token_t& token, bool instant);

// The core bound to an order list.
void update_view_scope_orders(act::order_list_t& orders, unit::unit_t& player, std::int32_t cell,
                              const unit::sight_t& sight, bool instant, bool forced);

}  // namespace tobiro::battle::turn
