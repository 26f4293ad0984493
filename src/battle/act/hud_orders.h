// The orders that show numbers and texts: HP, TP, DP and level changes in
// the gauges and footers, numbers over units, battle-log lines, item
// pop-ups and one-shot effects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/act/toppable.h"
#include "battle/logic/actions/use_order.h"
#include "dungeon/grid.h"

namespace tobiro::battle::act {

template <std::int32_t N>
struct burn_item_t;
std::shared_ptr<driver::has_push_t> pop_item_at(Interface::interface_t& iface, action_waits_t& tracks,
                                                timing_record_t& timing, std::int32_t selector, std::int32_t unit,
                                                horizontal_t<int> item, std::int32_t burnt);

class pop_hp_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  hp_change_t change;
  h_rect_t<int> place{};
  bool negative = false;
  double delay = 0.0;
};

class change_hp_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  hp_change_t change;
  std::int32_t hp_style = 0;
  h_rect_t<int> place{};
  bool is_player = false;
  bool is_valet = false;
  bool pop = false;
  double delay = 0.0;
};

class change_tp_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::int32_t tp_max = 0;
  std::int32_t tp = 0;
  bool tp_flag = false;
};

class change_dp_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::int32_t dp = 0;
};

// Only its run counts: chained, it records its start as its units' tail.
class change_valet_turn_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  // The valet-turn callback's values, kept for whoever reads the orders.
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;
};

class change_lv_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::int32_t level = 0;
  double hp = 0.0;
  double hp_max = 0.0;
  std::int32_t gained = 0;
  h_rect_t<int> area{};
  std::int32_t hp_style = 0;
  bool is_player = false;
  bool is_valet = false;
  bool pop_flag = false;
  std::int32_t regard_unit = 0;
  // 0: not focused on a unit; -1: focused without moving the camera back.
  std::int32_t focus_unit = 0;
  std::uint64_t log_serial = 0;
  std::shared_ptr<const std::u16string> log_text;
  // Held until the order's commands have run.
  std::shared_ptr<const void> keep;
};

// The gauge panel of a valet that joined between turns.
class add_valet_cockpit_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::int32_t valet_id = 0;
  std::int32_t record_id = 0;
  std::int32_t level = 0;
  double hp = 0.0;
  double max_hp = 0.0;
  std::uint32_t roster_key = 0;
  bool entry_flag = false;
};

class log_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::uint64_t serial = 0;
  std::shared_ptr<const std::u16string> text;
  std::weak_ptr<void> keep;
  double delay = 0.0;
};

class footer_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::u16string text;
};

class pop_item_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  horizontal_t<int> item{};
  bool burnt = false;
  // The item shown when the order names no unit; else the order's unit.
  std::int32_t item_id = 0;
};

// The pop-up of an item over the unit at a time point of its action. The
// three members differ only in their type.
template <std::int32_t N>
struct burn_item_t final : played_suborder_t {
  std::string describe() const override { return "burn_item"; }
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override
  {
    return pop_item_at(iface, tracks, timing, selector, unit, item, burnt);
  }
  // The time point the pop-up waits for (as the timed sub-orders pick it).
  std::int32_t selector = 3;
  std::int32_t burnt = 0;
  horizontal_t<int> item{};
  std::int32_t unit = 0;
};
std::shared_ptr<driver::has_push_t> pop_item_at(Interface::interface_t& iface, action_waits_t& tracks,
                                                timing_record_t& timing, std::int32_t selector, std::int32_t unit,
                                                horizontal_t<int> item, std::int32_t burnt);

class singly_od final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::int32_t effect = 0;
  h_rect_t<int> place{};
  h_rect_t<int> place2{};
  double delay = 0.0;
};

}  // namespace tobiro::battle::act
