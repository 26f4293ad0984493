/*
 * Restores the camp's place and its menus' cursors when the system menu closes.
 */
#include "camp/sysmenu_care.h"

#include "camp/camp_node.h"
#include "camp/camp_system.h"
#include "runtime/system_menu_listeners.h"
#include "shell/process.h"

namespace tobiro::camp {

// Keeps the result so that the destructor removes only a registration that was made.
sysmenu_care_t::sysmenu_care_t() : registered(AddSystemMenuListener(notify, this)) {}

sysmenu_care_t::~sysmenu_care_t()
{
  if (registered) RemoveSystemMenuListener(notify, this);
}

void sysmenu_care_t::notify(bool opening, bool changed, void*, std::int32_t) { on_system_menu(opening, changed); }

void sysmenu_care_t::on_system_menu(bool opening, bool changed)
{
  if (opening || changed) return;
  if (CProcess* camp = CProcess::Find("Camp")) CProcess::BringToTop(camp);
  if (!CProcess::Stack().empty() && running_system()) {
    std::vector<std::weak_ptr<node_t>>& stack = focus_stack();
    while (!stack.empty()) {
      // The node is locked before its entry is popped and notified, which keeps it alive through
      // the call; menus already gone are skipped.
      const std::shared_ptr<node_t> node = stack.back().lock();
      stack.pop_back();
      if (node) node->notify_owner();
    }
  }
  if (CProcess* menu = CProcess::Find("SystemMenu")) CProcess::BringToTop(menu);
}

}  // namespace tobiro::camp
