/*
 * Presents the conditions a unit gained or lost as a list of orders. The entry point builds one
 * callback object for the unit and its related unit, then hands its callbacks to
 * present_condition_changes, which decides what to show and in what sequence; each callback
 * appends to the same list at once. The orders are joined to the pair's group if there is one,
 * else to the unit alone. Besides the list, the callbacks touch the shared action serial and can
 * make a unit leave the battle.
 */
#include "battle/turn/procedure/condition_orders.h"

#include <memory>
#include <optional>

#include "battle/act/hud_orders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/presentation_orders.h"
#include "battle/turn/conditions/condition_changes.h"
#include "battle/turn/conditions/unit_pair_group.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/defeat_list_sink.h"
#include "battle/turn/orders/discard_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/status_orders.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/cell_index.h"
#include "battle/unit/player_unit.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::turn {

namespace {

// Where the orders of a departing enemy go: its log line and the hiding of
// its actor. A departure earns nothing, so no level-up, drop, DP or icon
// reaches it.
class departure_sink_t final : public defeat_list_sink_t {
 public:
  using defeat_list_sink_t::defeat_list_sink_t;
  // Only the first id is used, and an empty list gives unit 0. As no group is passed, the line
  // waits for all running commands.
  void log_line(const std::u16string& text, const std::vector<std::int32_t>& unit_ids) override
  {
    orders_.push_back(
        act::make_log(nullptr, unit_ids.empty() ? 0 : unit_ids.front(), std::make_shared<const std::u16string>(text)));
  }
  void show_dp(std::int32_t, const std::vector<std::int32_t>&) override {}
  void level_up(const logic::level_up_order_t&) override {}
  void actor_condition(std::int32_t, const std::vector<std::int32_t>&,
                       const std::vector<unit::unit_t::passive95_t>&) override
  {
  }
};

// The callbacks capture this object's address, so it must stay in place and outlive them. The
// group is worked out once, on construction, and serves all the orders joined here.
class order_callbacks_t {
 public:
  order_callbacks_t(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related)
      : orders_(orders), unit_(unit), related_(related), group_(pair_group_of(unit.id, related))
  {
  }

  condition_callbacks_t callbacks()
  {
    condition_callbacks_t out;
    out.end_text = [this](const std::u16string& text, std::int32_t, bool related) { end_text(text, related); };
    out.form = [this](std::int32_t shape, float large_scale, float small_scale, bool large_aura, bool quiet,
                      std::int32_t marker, const act::footer_value_t& footer) {
      form({shape, large_scale, small_scale, large_aura, marker}, quiet, footer);
    };
    out.sight = [this](bool) {
      // Only the player has a view to refresh. The same cell is passed as start and end because
      // the unit has not moved, and the callback's flag is not used.
      if (!unit_.is_player()) return;
      const std::int32_t cell = unit_cell_index(unit_);
      player_step_orders(orders_, unit_, cell, cell, false, true);
    };
    out.hug = [this](unit::unit_t& held, bool released) { hug(held, released); };
    out.detect = [this](bool on) { aura(aura_detection, on); };
    out.release = [this] { return release(); };
    // The new bogey is not needed for the orders and is left with the caller. `stale` is lent as a
    // plain pointer for the length of the call, while the holder is moved on.
    out.bogey = [this](std::shared_ptr<unit::bogey_unit_t>&&, std::shared_ptr<void>&& holder,
                       std::shared_ptr<unit::bogey_unit_t>&& stale) { bogey(std::move(holder), stale.get()); };
    out.text = [this](const std::u16string& text) {
      // An empty text adds no line and leaves the serial alone, so no number is used up.
      if (text.empty()) return;
      orders_.push_back(log(text));
      // The serial advances after the line is made: at serial 7 the line carries 7 and what
      // follows gets 8. Lines from end_text do not advance it.
      ++logic::action_serial;
    };
    out.passive = [this](std::int32_t icon, bool on) {
      auto order = act::make_order<act::set_passive_t>();
      join(*order);
      order->passive = icon;
      order->on = on;
      orders_.push_back(std::move(order));
    };
    return out;
  }

 private:
  const act::unit_group_t* group() const { return group_ptr(group_); }
  // The last argument counts only without a group: a lone unit's order waits for running commands,
  // a group's does not.
  void join(act::toppable_t& order) const { act::join_units(order, group(), unit_.id, true); }

  std::shared_ptr<act::log_t> log(const std::u16string& text) const
  {
    return act::make_log(group(), unit_.id, std::make_shared<const std::u16string>(text));
  }

  void end_text(const std::u16string& text, bool related)
  {
    if (related && (unit_.type_word() & side_hostile) && related_ && (related_->type_word() & side_friendly)) {
      // The friendly unit that ended it takes part, yet the line still
      // waits for everything before it.
      std::shared_ptr<act::log_t> line = log(text);
      // With a group make_log has cleared the waiting flag, so it is set again here. This must
      // come after the line is made, as joining would overwrite it.
      act::set_after_all(*line, true);
      orders_.push_back(std::move(line));
      return;
    }
    orders_.push_back(log(text));
  }

  // Redraws a unit whose form changed: gauges first, then the actor with its footer values, then
  // the large aura, and for the player the TP gauge.
  void form(const Interface::emotion_mark_t& mark, bool quiet, const act::footer_value_t& footer)
  {
    const double hp = unit_.hp();
    // HP before and after are both the present value, so the gauge takes on the new maximum
    // without showing damage or healing, and no number is popped.
    const act::hp_change_t change{hp, hp, unit_.max_hp(), 0.0, unit_.is_pinched(), 0};
    orders_.push_back(act::make_change_hp(group(), unit_, change, false, 0.0));
    auto modify = act::make_order<act::modify_actor_t>();
    join(*modify);
    modify->place = unit_.area();
    modify->force = true;
    modify->aura = mark;
    modify->quiet = quiet;
    modify->text = footer.name;
    modify->hp = footer.hp;
    modify->hp_max = footer.max_hp;
    modify->hp_style = footer.pinched ? 1 : 0;
    orders_.push_back(std::move(modify));
    // The order is sent for false too, so a form without the large aura switches off one left from
    // before.
    aura(aura_large, mark.large_aura);
    if (unit_.is_player()) {
      auto tp = act::make_order<act::change_tp_t>();
      join(*tp);
      // TP is read from the status section and its limit from tp_limit, not from the unit, which
      // is why only the player gets this order.
      tp->tp = data::status_section_get().tp;
      tp->tp_max = unit::tp_limit();
      tp->tp_flag = true;
      orders_.push_back(std::move(tp));
    }
  }

  void aura(std::int32_t kind, bool on)
  {
    auto order = act::make_order<act::change_aura_t>();
    join(*order);
    // The unit's pair is read now and sent with the kind, for switching off as well as on.
    const auto [a, b] = unit_.pair_119();
    order->aura_value = {kind, a, b};
    order->aura_flag = on;
    orders_.push_back(std::move(order));
  }

  void hug(unit::unit_t& held, bool released)
  {
    // A held NPC gets its step orders whether or not it was let go; the end of the hug follows
    // only on release.
    if (dynamic_cast<unit::npc_unit_t*>(&held)) npc_step_orders(orders_, held, unit_cell_index(held), true);
    if (!released) return;
    auto end = act::make_order<act::end_hug_t>();
    // The order belongs to the held unit, not to the one whose conditions are presented; with a
    // group, the group's ids take the place of both.
    act::join_units(*end, group(), held.id, true);
    end->cell = {held.area().left, held.area().top};
    end->direction = held.dir;
    orders_.push_back(std::move(end));
  }

  // Takes a valet or an enemy out of the battle and passes back what that step returns. Other
  // units, the player among them, stay and give false.
  bool release()
  {
    if (unit_.is_valet()) return act::valet_leaves_battle(orders_, unit_, nullptr);
    if (unit_.type == unit_type_enemy) {
      // The sink writes to the same list, so the departure's log line lands among the orders in
      // the sequence they are made.
      departure_sink_t defeats(orders_);
      return act::enemy_leaves_battle(orders_, unit_, nullptr, defeats);
    }
    return false;
  }

  void bogey(std::shared_ptr<void>&& holder, const unit::bogey_unit_t* stale)
  {
    if (stale) {
      auto erase = act::make_del_unit_actor(stale->id, bogey_erase_fade);
      // Joining to the group sets the order's unit to 0, so the bogey's id has to be kept in
      // `erased` or the order would no longer say which actor goes. Without a group the order
      // stays as make_del_unit_actor built it.
      if (group_) {
        act::join_units(*erase, group(), 0, true);
        erase->erased = stale->id;
      }
      orders_.push_back(std::move(erase));
    }
    if (holder) {
      // The order takes over the holder, so what it owns lasts at least as long as the order does.
      // Joining afterwards replaces the single unit by the pair when there is a group.
      auto discard = act::make_discard(unit_.id, std::move(holder));
      join(*discard);
      orders_.push_back(std::move(discard));
    }
  }

  act::order_list_t& orders_;
  unit::unit_t& unit_;
  unit::unit_t* related_;
  std::optional<unit_pair_group_t> group_;
};

// Repeated ids collapse into one and the order of the list is lost.
std::set<std::int32_t> as_set(const std::vector<std::int32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

void present_condition_changes_as_orders(act::order_list_t& orders, unit::unit_t& unit,
                                         const std::vector<std::int32_t>& before,
                                         const std::vector<std::int32_t>& after,
                                         const std::vector<std::int32_t>& silent, unit::unit_t* related,
                                         std::uint8_t hug_variant, bool alternate_text)
{
  // The object must be a named local: the callbacks made from it are used throughout the call
  // below and point back to it.
  order_callbacks_t callbacks(orders, unit, related);
  present_condition_changes(unit, before, after, as_set(silent), hug_variant, alternate_text, callbacks.callbacks());
}

}  // namespace tobiro::battle::turn
