// The small menu of one valet in the youkon list: distribute, reset and
// back.
#pragma once

#include "camp/camp_node.h"

namespace tobiro::camp {

class youkon_sub_menu_t : public menu_node_t {
 public:
  youkon_sub_menu_t(const std::shared_ptr<youkon_sub_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                    std::int32_t valet, position_t position);

  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  std::int32_t valet;
  position_t position;

 private:
  void reset(menu2::CMenu2Item* item);
};

// Empty when no menu could be made.
std::shared_ptr<youkon_sub_menu_t> open_youkon_sub_menu(system_t& system, const node_t::lineage_t& parent_lineage,
                                                        std::int32_t valet, menu_node_t::position_t position);

}  // namespace tobiro::camp
