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

}  // namespace tobiro::camp
