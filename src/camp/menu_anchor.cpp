/*
 * Works out where a menu belongs beside the list it was opened from. Both functions look up the
 * nearest menu in the node's lineage and fall back to 0 or a default position when there is none.
 */
#include "camp/menu_anchor.h"

#include "foundation/numeric_helpers.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {

namespace {

constexpr float kOverlap = 7.0f;

// The nearest menu of the node's lineage.
widget::menu::menu_t* nearest_menu(const node_t& node)
{
  // Searches from the back of the lineage. Expired nodes lock to null, which the cast passes on as
  // null, and nodes without a menu are skipped. The result is a raw pointer that its owner must
  // keep alive.
  for (auto it = node.lineage.rbegin(); it != node.lineage.rend(); ++it) {
    const std::shared_ptr<node_t> up = it->lock();
    if (auto* owner = dynamic_cast<menu_node_t*>(up.get()); owner && owner->menu) return owner->menu.get();
  }
  return nullptr;
}

}  // namespace

std::int32_t cursor_position_in_view(const node_t& node)
{
  widget::menu::menu_t* menu = nearest_menu(node);
  return menu ? menu->cursor_row_in_view() : 0;
}

menu_node_t::position_t cursor_anchor(const node_t& node, std::int32_t rows_below)
{
  widget::menu::menu_t* menu = nearest_menu(node);
  if (!menu) return {};
  const float width = menu->width();
  const float height = menu->list().GetSize().y;
  // Alignment -1 takes nothing off, 0 half the width and 1 all of it, so left is the list's left
  // edge in each case.
  const float left = menu->position().x - float(menu->align_x() + 1) * 0.5f * width;
  const float top = menu->position().y - float(menu->align_y() + 1) * 0.5f * height;
  const float pitch = menu->list().GetPitch().y;
  const float row = float(menu->cursor_row_in_view() + rows_below);
  return {std::int32_t(round_half_even(left + width - kOverlap)), std::int32_t(round_half_even(top + pitch * row))};
}

}  // namespace tobiro::camp
