/*
 * Builds the camp's menus, ties them to the system and closes them along their lineage. A derived
 * node's build() calls open_menu, which makes the list widget, wires its callbacks to the node,
 * lets the filler add rows, restores the cursor and attaches the node. Decisions reach on_decide,
 * and apply_result turns an action's code into a rebuild or into closing nodes. The node count and
 * the focus stack are shared by the whole program, not kept per system.
 */
#include "camp/camp_node.h"

#include <algorithm>
#include <utility>

#include "camp/camp_system.h"
#include "runtime/ui_sound.h"
#include "foundation/numeric_helpers.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kMenuPriority = 0x7FFFFF81;
constexpr float kChildGap = -7.0f;
constexpr std::int32_t kChildTop = 133;

int& live_nodes()
{
  static int count = 0;
  return count;
}

bool command_menu(const std::shared_ptr<node_t>& node) { return node && node->is_command_menu(); }

// Hands the core's input pass to a menu node once a frame; it joins the
// pass before the node's menus, so it sees the input they will take.
class frame_input_t : public inputter::node_t {
 public:
  explicit frame_input_t(std::weak_ptr<menu_node_t> node_) : node(std::move(node_)) {}
  void input(inputter::state_t& state) override
  {
    if (const std::shared_ptr<menu_node_t> n = node.lock()) n->input(state);
  }

  // Weak because the menu node holds this object in frame_input_; a strong pointer would make the
  // two keep each other alive.
  std::weak_ptr<menu_node_t> node;
};

}  // namespace

int live_camp_nodes() { return live_nodes(); }

std::vector<std::weak_ptr<node_t>>& focus_stack()
{
  static std::vector<std::weak_ptr<node_t>> stack;
  return stack;
}

void push_focus(node_t& node)
{
  std::vector<std::weak_ptr<node_t>>& stack = focus_stack();
  if (!stack.empty() && stack.back().lock().get() == &node) return;
  // Removes dead entries and the node's earlier place, so a live node stands here once: activating
  // A in [A, B] gives [B, A].
  std::erase_if(stack, [&node](const std::weak_ptr<node_t>& w) {
    const std::shared_ptr<node_t> n = w.lock();
    return !n || n.get() == &node;
  });
  stack.push_back(node.weak_from_this());
}

node_t::node_t(const std::shared_ptr<node_t>& self, system_t& system, const lineage_t& parent_lineage)
    : detail::node_t(system), io(system.io.get()), facilitator(system.facilitator.get()), core_(system.weak_from_this())
{
  // The object is still under construction, so the caller passes its pointer in; from here on
  // weak_from_this() works, also in derived constructors. The node itself goes last in its
  // lineage, which parent() and close_lineage() allow for.
  set_weak_this(self);
  for (const std::weak_ptr<node_t>& entry : parent_lineage)
    if (!entry.expired()) lineage.push_back(entry);
  lineage.push_back(self);
  ++live_nodes();
}

// When the last camp node goes, the key that closed the camp must not reach
// the mode below: input stays quiet for a moment.
node_t::~node_t()
{
  if (--live_nodes() != 0) return;
  if (const std::shared_ptr<core::core_t> core = core_.lock()) core->swallow_input();
}

void node_t::attach(bool adopt)
{
  if (!adopt) return;
  std::shared_ptr<node_t> self = weak_from_this().lock();
  if (!self) return;
  suicider::own(system->owned, self);
  // An aliasing pointer: it points at watch_mark_ but shares the node's reference count, so the
  // entry is tied to the node's lifetime.
  system->busy.add(std::shared_ptr<int>(self, &watch_mark_));
}

void node_t::close_lineage()
{
  // The lineage contains this node, and its ancestors' lineages overlap with it, so the calls
  // below come back here. The counter ends that recursion, and hold keeps the node alive until the
  // counter is lowered.
  if (closing != 0) return;
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  ++closing;
  suicide();
  for (auto it = lineage.rbegin(); it != lineage.rend(); ++it)
    if (const std::shared_ptr<node_t> node = it->lock()) node->close_lineage();
  --closing;
}

std::shared_ptr<node_t> node_t::parent() const
{
  for (auto it = lineage.rbegin(); it != lineage.rend(); ++it) {
    const std::shared_ptr<node_t> node = it->lock();
    // The node's own entry is skipped, and so are dead ancestors: with B gone, [A, B, this] gives
    // A.
    if (node.get() == this) continue;
    if (node) return node;
  }
  return nullptr;
}

menu_node_t::menu_node_t(const std::shared_ptr<menu_node_t>& self, system_t& system, const lineage_t& parent_lineage)
    : node_t(self, system, parent_lineage)
{
}

// Left to member order, the menu would be destroyed after parts and frame_input_; here it goes
// first.
menu_node_t::~menu_node_t() { menu.reset(); }

void menu_node_t::attach(bool adopt)
{
  if (menu) {
    system->draw_nodes.add(menu);
    system->inputters.add(menu);
  }
  node_t::attach(adopt);
}

void menu_node_t::rebuild()
{
  if (menu) {
    saved = snapshot();
    // With a real row the old menu stays until open_menu replaces it and takes over its fonts. A
    // snapshot() override that leaves the row at kUnset has it dropped beforehand.
    if (saved.row == kUnset) menu.reset();
  }
  build();
}

void menu_node_t::notify_owner()
{
  if (menu) menu->announce_cursor();
}

void menu_node_t::cancel()
{
  ui_sound::play(u"se002");
  suicide();
}

void menu_node_t::on_suicide(bool)
{
  parts.clear();
  menu.reset();
  frame_input_.reset();
}

std::shared_ptr<widget::menu::menu_t> menu_node_t::open_menu(std::int32_t size, position_t position,
                                                             std::int32_t extent, float width, std::int32_t layout,
                                                             const filler_t& filler)
{
  if (needs_listener) {
    needs_listener = false;
    if (const std::shared_ptr<node_t> self = weak_from_this().lock()) {
      system->switch_listeners.push_back(std::static_pointer_cast<menu_node_t>(self));
      frame_input_ = std::make_shared<frame_input_t>(std::static_pointer_cast<menu_node_t>(self));
      system->inputters.add(frame_input_);
    }
  }
  // Emptied before the new menu can become active: with a row still in saved, the activation
  // handler below would call build() again from within this build.
  store_t kept = saved;
  saved = store_t{};

  // NaN tells the widget that a value isn't given. A set x goes with alignment -1, its left edge;
  // an unset one with 0, the centre.
  const float nan = std::nanf("");
  const bool x_set = position.x != kUnset, y_set = position.y != kUnset;
  const D3DXVECTOR2 at{x_set ? float(position.x) : nan, y_set ? float(position.y) : nan};
  {
    const std::shared_ptr<widget::menu::menu_t> replaced =
        std::exchange(menu, std::make_shared<widget::menu::menu_t>(0, size, layout != 0, at, width < 0.0f ? nan : width,
                                                                   extent, x_set ? -1 : 0, y_set ? -1 : 0));
    menu->priority = kMenuPriority;
    menu->set_icon_image(u"battle\\bt_icons16");
    if (replaced) menu->take_fonts(*replaced);
  }
  push_focus(*this);

  const std::weak_ptr<node_t> weak = weak_from_this();
  // The node owns the menu and the menu owns these callbacks, so they capture the node weakly; a
  // strong capture would be a cycle.
  auto locked = [weak]() { return std::static_pointer_cast<menu_node_t>(weak.lock()); };
  menu->list().OnGroupActiveChanged = [locked](menu2::CMenu2&, bool active) {
    const std::shared_ptr<menu_node_t> node = locked();
    if (!node) return;
    if (!active) {
      node->parts.clear();
      return;
    }
    push_focus(*node);
    if (node->system->running && node->saved.row != kUnset) node->build();
  };
  menu->on_decide = [locked](const inputter::state_t&, menu2::CMenu2Item* item, const any::CAny* payload, bool) {
    const std::shared_ptr<menu_node_t> node = locked();
    if (!node) return false;
    // A choice without a payload does nothing, unless the list allows deciding without a cell;
    // then it cancels the menu.
    if (payload)
      node->on_decide(item, *payload);
    else if (node->menu && node->menu->list().decide_without_cell)
      node->cancel();
    return true;
  };
  menu->on_input = [locked](const inputter::state_t&, menu2::CMenu2&, menu2::Input_ID& id, bool&, bool&) {
    const std::shared_ptr<menu_node_t> node = locked();
    const std::int32_t answer = node ? node->refuse_input(std::int32_t(id)) : 0;
    if (answer != 0) id = menu2::Input_ID(answer);
    return false;
  };
  menu->on_cancel = [locked](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
    const std::shared_ptr<menu_node_t> node = locked();
    if (node) node->cancel();
    return node != nullptr;
  };
  // A two-column menu keeps its cursor in the last column; the row under
  // the cursor explains itself in the viewers.
  menu->list().OnCursorMove = [locked](menu2::CMenu2& list, const menu2::Cell& cursor) {
    // With two columns last is 1, so a cursor in column 0 is sent to column 1 of its row and
    // nothing is described in this call. With one column last is 0 and the test is skipped.
    const int last = list.GetColumnNum() - 1;
    if (last > 0 && cursor.column != last) {
      list.UpdateCursor(last, cursor.row, true);
      return;
    }
    const std::shared_ptr<menu_node_t> node = locked();
    if (!node) return;
    // The row's parts are made before the last row's are dropped, so the
    // pictures both show (the balloon's frame, the icon sheet) stay loaded.
    std::vector<std::shared_ptr<void>> fresh;
    node->describe(list.GetItem(cursor), fresh);
    node->parts = std::move(fresh);
  };

  filler(*menu, kept);
  // Negated so that NaN passes: an empty store asks for no scroll and puts the cursor on row 0,
  // since max(kUnset, 0) is 0. A negative scroll, which the filler may set, leaves both alone.
  if (!(kept.scroll < 0.0f)) {
    if (!std::isnan(kept.scroll)) menu->request_scroll(kept.scroll);
    menu->request_cursor_row(std::max(kept.row, 0));
  }
  menu->open();
  // Only the first opening adopts the node. A rebuild adds just the new menu to the draw and input
  // lists, without owning the node twice.
  attach(!attached);
  attached = true;
  on_menu_made(*menu);
  menu->announce_cursor();
  return menu;
}

std::shared_ptr<widget::menu::menu_t> menu_node_t::open_menu_centred(const filler_t& filler)
{
  return open_menu(25, {}, -1, -1.0f, 0, filler);
}

menu_node_t::position_t menu_node_t::child_anchor()
{
  return anchor_beside(menu.get(), [this](float x, float width, float gap) { return child_x(x, width, gap); });
}

menu_node_t::position_t menu_node_t::anchor_beside(const widget::menu::menu_t* parent,
                                                   const std::function<float(float, float, float)>& place_x)
{
  if (!parent) return {};
  const float width = parent->width();
  // Alignment -1 gives the position itself, 0 takes off half the width. A centred parent at x 640,
  // 300 wide, has its left at 490, and the default child_x then gives 490 + 300 - 7 = 783.
  const float left = parent->position().x - float(parent->align_x() + 1) * 0.5f * width;
  return {std::int32_t(round_half_even(place_x(left, width, kChildGap))), kChildTop};
}

bool menu_node_t::apply_result(std::int32_t code)
{
  // Closing may release the system's hold on this node while the code below still uses it.
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  switch (code) {
    case 0:
      return true;
    case 1:
      rebuild();
      return true;
    case 2:
      suicide();
      return true;
    case 3: {
      const std::shared_ptr<node_t> up = parent();
      suicide();
      if (up) up->suicide();
      return true;
    }
    case 4:
    case 5:
      // For command menu, A, B, this: code 4 closes this and B and stops at A, whose parent is the
      // command menu; code 5 closes A too. If the lineage has no live command menu, both codes
      // close the whole chain.
      for (std::shared_ptr<node_t> node = hold; node && !command_menu(node);) {
        std::shared_ptr<node_t> up = node->parent();
        if (code == 4 && command_menu(up)) break;
        node->suicide();
        node = std::move(up);
      }
      return true;
    case 6:
      close_lineage();
      return true;
    default:
      return false;
  }
}

store_t menu_node_t::snapshot() const
{
  // Row -1 rather than kUnset, so that once stored in saved it still lets an activation rebuild
  // the menu, with the cursor on row 0.
  if (!menu) return store_t{std::nanf(""), -1, 0, 1};
  store_t s;
  s.scroll = menu->pending_scroll();
  s.row = menu->list().GetCursor().row;
  return s;
}

menu2::CMenu2Item* menu_node_t::current_item() const
{
  if (!menu) return nullptr;
  // Reads column 0 even though a two-column menu keeps its cursor in the last one.
  return menu->list().GetItem({0, menu->list().GetCursor().row});
}

}  // namespace tobiro::camp
