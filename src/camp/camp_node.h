// The nodes of the camp: every menu belongs to the camp system, keeps the
// camp alive while it lives, remembers the chain of menus it was opened
// from (its lineage) and turns the results of actions into closing one or
// more menus.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "camp/on_switch_player.h"
#include "menu_toolkit/any_value.h"
#include "runtime/inputter.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace menu2 {
class CMenu2Item;
}

namespace tobiro::core {
class core_t;
}

namespace tobiro::widget::menu {
class menu_t;
}

namespace tobiro::camp {

class system_t;
class io_t;
class facilitator_t;

inline constexpr std::int32_t kUnset = INT_MIN;

namespace detail {
class node_t {
 public:
  explicit node_t(system_t& system_) : system(&system_) {}
  virtual ~node_t() = default;

  system_t* system;
};
}  // namespace detail

class node_t : public detail::node_t, public suicider::node_t, public pre_shared::enable_pre_shared_from_this<node_t> {
 public:
  using lineage_t = std::vector<std::weak_ptr<node_t>>;

  node_t(const std::shared_ptr<node_t>& self, system_t& system, const lineage_t& parent_lineage);
  ~node_t() override;

  // Joins the camp: with `adopt`, the camp owns the node and stays open
  // while it lives.
  virtual void attach(bool adopt);
  virtual bool openable() { return true; }
  virtual void rebuild() {}
  virtual void notify_owner() {}
  virtual bool is_command_menu() const { return false; }

  // Closes this node and every node of its lineage.
  void close_lineage();
  // The previous live node of the lineage, or empty.
  std::shared_ptr<node_t> parent() const;

  lineage_t lineage;
  bool attached = false;
  std::int32_t closing = 0;
  io_t* io;
  facilitator_t* facilitator;

 private:
  std::weak_ptr<core::core_t> core_;
  int watch_mark_ = 0;
};

// The number of live camp nodes.
int live_camp_nodes();

// The menu state a rebuild keeps.
struct store_t {
  float scroll = std::nanf("");
  std::int32_t row = kUnset;
  std::int32_t column = 0;
  std::int32_t count = 1;
};

class menu_node_t : public node_t, public on_switch_player_t, public suicider::has_on_suicide {
 public:
  using filler_t = std::function<void(widget::menu::menu_t&, store_t&)>;
  struct position_t {
    std::int32_t x = kUnset;
    std::int32_t y = kUnset;
  };

  menu_node_t(const std::shared_ptr<menu_node_t>& self, system_t& system, const lineage_t& parent_lineage);
  ~menu_node_t() override;

  void attach(bool adopt) override;
  void rebuild() override;
  // Announces the cursor row again.
  void notify_owner() override;
  virtual float child_x(float x, float width, float gap) { return x + width + gap; }
  virtual void build() = 0;
  virtual void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) = 0;
  virtual void cancel();
  virtual void on_menu_made(widget::menu::menu_t&) {}
  // Fills `parts` with what explains the row under the cursor (null: no
  // row); they show while the node keeps them.
  virtual void describe(menu2::CMenu2Item*, std::vector<std::shared_ptr<void>>&) {}
  // What replaces a menu input code: 0 keeps it, -1 refuses it. The page
  // inputs are refused while the opposite page key is held.
  virtual std::int32_t refuse_input(std::int32_t code);
  // Once a frame while the menu lives: the player switch.
  virtual void input(const inputter::state_t& state);

  void on_switch_player() override { notify_owner(); }
  // The menu disappears at once.
  void on_suicide(bool all) override;

  // Makes the menu: a set coordinate anchors the menu's edge there, an
  // unset one centres it on that axis; a negative width fits the texts;
  // `extent` is the rows shown (negative: all) and a non-zero `layout` makes
  // two columns. Empty when no menu could be made.
  std::shared_ptr<widget::menu::menu_t> open_menu(std::int32_t size, position_t position, std::int32_t extent,
                                                  float width, std::int32_t layout, const filler_t& filler);
  std::shared_ptr<widget::menu::menu_t> open_menu_centred(const filler_t& filler);
  // Where a child menu opens.
  position_t child_anchor();
  // Where a menu opens beside `parent`, its left edge placed by `place_x`
  // (parent left, parent width, gap); unset without a parent menu.
  static position_t anchor_beside(const widget::menu::menu_t* parent,
                                  const std::function<float(float, float, float)>& place_x);
  // The after-action dispatcher: 0 keep, 1 rebuild, 2 close, 3 close with
  // the parent, 4 back to the first menu below the command menu, 5 back to
  // the command menu, 6 end the camp. False for any other code.
  bool apply_result(std::int32_t code);
  // The menu state a rebuild or a child menu keeps.
  virtual store_t snapshot() const;
  menu2::CMenu2Item* current_item() const;

  bool needs_listener = true;
  std::shared_ptr<widget::menu::menu_t> menu;
  store_t saved;
  std::vector<std::shared_ptr<void>> parts;

 private:
  std::shared_ptr<inputter::node_t> frame_input_;
};

// The camp focus stack: menus in the order they were last activated.
std::vector<std::weak_ptr<node_t>>& focus_stack();
void push_focus(node_t& node);

// Which shortcut number the player pressed this frame, 0 to 9, or -1: the
// first of the ten number-slot key bindings that fired (tested only while
// no pad trigger is held), else a fresh press of one of the six pad number
// entries with exactly one trigger held (the left gives 0 to 4, the right
// 5 to 9; the last two entries share a number).
std::int32_t pressed_shortcut_number();

// The input answer of a menu of quantities or steps, largest first: left
// acts as page down and right as page up, and the page inputs are refused
// as in every camp menu.
std::int32_t quantity_page_input(std::int32_t code);

}  // namespace tobiro::camp
