// Opening a menu below another: the parent keeps its menu state for its
// next build and marks the row that opened the child.
#pragma once

#include <memory>
#include <utility>

#include "camp/camp_node.h"
#include "menu_toolkit/menu_item.h"

namespace tobiro::camp {

// False when the child could not be made.
template <class Menu, class... Args>
bool open_child_menu(menu_node_t& parent, menu2::CMenu2Item* item, Args&&... args)
{
  const store_t kept = parent.snapshot();
  const std::shared_ptr<Menu> child =
      pre_shared::make<Menu>(*parent.system, parent.lineage, std::forward<Args>(args)...);
  if (!child || !child->menu || !child->attached) return false;
  parent.saved = kept;
  if (item) item->SetAccentColor();
  return true;
}

}  // namespace tobiro::camp
