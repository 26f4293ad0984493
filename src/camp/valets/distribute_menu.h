// The distribution grid of one valet: a row per youkon kind with its
// increase and decrease cells, the valet's total against its limit, and
// the apply and back rows. Nothing is written before the player applies the
// pending changes and answers yes.
#pragma once

#include "camp/camp_node.h"
#include "camp/valets/youkon_distribution.h"
#include "menu_toolkit/menu_input_event.h"

namespace menu2 {
class CMenu2;
}

namespace tobiro::camp {

class distribute_menu_t : public menu_node_t {
 public:
  // A cell's datum: what deciding it asks for.
  enum kind_t : std::int32_t { decrease = 1, increase = 2, apply = 3, back = 4 };

  distribute_menu_t(const std::shared_ptr<distribute_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                    std::int32_t valet, position_t position);

  void build() override;
  // The cursor starts on an increase cell.
  void on_menu_made(widget::menu::menu_t& grid) override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  // The viewers show the state after the step under the cursor.
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  // What deciding a cell of that kind and youkon row (0 to 2, or -1) does;
  // a key repeat on a refused cell stays quiet.
  void choose(std::int32_t kind, std::int32_t row, bool repeat);

  youkon_distribution_t plan;
  position_t position;

 private:
  void refresh();
  bool filter_input(menu2::CMenu2& list, menu2::Input_ID& id);
  std::int32_t error_of(std::int32_t kind, std::int32_t row) const;
};

}  // namespace tobiro::camp
