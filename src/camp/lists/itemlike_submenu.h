// The menus opened for one chosen row of a list: each keeps its own copy of
// the row. The command form lists commands tagged with a unit kind and a
// text id, and explains a refused command in a notice.
#pragma once

#include <memory>

#include "camp/camp_node.h"
#include "camp/lists/itemlike.h"

namespace tobiro::camp {

class itemlike_submenu_t : public menu_node_t {
 public:
  itemlike_submenu_t(const std::shared_ptr<itemlike_submenu_t>& self, system_t& system, const lineage_t& parent_lineage,
                     const itemlike_data_t& chosen)
      : menu_node_t(self, system, parent_lineage), row(chosen.clone())
  {
  }

  std::unique_ptr<itemlike_data_t> row;
};

class itemlike_submenu_ex2 : public itemlike_submenu_t {
 public:
  using itemlike_submenu_t::itemlike_submenu_t;

  // Runs the command; a result of 0 or more asks for an automatic save, and
  // a result no menu action takes shows the command's notice.
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, parts_t& parts) override;

  virtual std::int32_t run_command(std::int32_t race, std::int32_t text_id, const inputter::state_t& state,
                                   bool flag) = 0;
  virtual void command_balloon_parts(std::int32_t, std::int32_t, parts_t&) {}
};

}  // namespace tobiro::camp
