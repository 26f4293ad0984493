// The base camp's option menu (row 69 of the command menu) and its battle
// options: three battle settings and the item-sorting mode, each written
// at once to the settings store, rebuilt when the settings dialog closes.
#pragma once

#include <memory>

#include "camp/camp_node.h"

namespace tobiro::camp {

class config_menu_t : public menu_node_t {
 public:
  config_menu_t(const std::shared_ptr<config_menu_t>& self, system_t& system, const lineage_t& parent_lineage);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;

  position_t position;
};

class any_config_menu_t : public menu_node_t {
 public:
  any_config_menu_t(const std::shared_ptr<any_config_menu_t>& self, system_t& system, const lineage_t& parent_lineage);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  position_t position;
  std::shared_ptr<int> settings_hook;
};

// Made and attached, or empty.
std::shared_ptr<config_menu_t> make_config_menu(system_t& system, const node_t::lineage_t& parent_lineage);

}  // namespace tobiro::camp
