#include "camp/sysmenu_care.h"

#include "camp/camp_node.h"
#include "camp/camp_system.h"
#include "shell/process.h"

namespace tobiro::camp {

sysmenu_care_t::sysmenu_care_t() : listener(on_system_menu)
{
  const camp_links_t& links = camp_links();
  registered = links.add_sysmenu_listener && links.add_sysmenu_listener(&listener);
}

sysmenu_care_t::~sysmenu_care_t()
{
  const camp_links_t& links = camp_links();
  if (registered && links.remove_sysmenu_listener) links.remove_sysmenu_listener(&listener);
}

void sysmenu_care_t::on_system_menu(const sysmenu_notice_t& notice)
{
  if (notice.open || notice.caller_flag) return;
  if (CProcess* camp = CProcess::Find("Camp")) CProcess::BringToTop(camp);
  if (!CProcess::Stack().empty() && running_system()) {
    std::vector<std::weak_ptr<node_t>>& stack = focus_stack();
    while (!stack.empty()) {
      const std::shared_ptr<node_t> node = stack.back().lock();
      stack.pop_back();
      if (node) node->notify_owner();
    }
  }
  if (CProcess* menu = CProcess::Find("SystemMenu")) CProcess::BringToTop(menu);
}

}  // namespace tobiro::camp
