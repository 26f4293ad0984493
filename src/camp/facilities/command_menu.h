// The first menu of every command facility: one column of command rows at
// the upper left. The facility says which rows it shows and which are
// enabled; the command menu says what each row does. Backing out of it ends
// the camp.
#pragma once

#include "camp/camp_node.h"
#include "camp/facilities/command_rows.h"

namespace tobiro::camp {

class command_facilitator_t;

class command_menu_t : public menu_node_t {
 public:
  command_menu_t(const std::shared_ptr<command_menu_t>& self, system_t& system, const lineage_t& parent_lineage);

  void build() override;
  bool is_command_menu() const override { return true; }
  // Dispatches on the row's text id; a disabled row (a negative id) is
  // refused with its notice.
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  // The row's caption and description in the help balloon.
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  command_facilitator_t* facility;
  // Keeps the help balloon on screen while the menu lives.
  std::shared_ptr<void> balloon_shown;

 private:
  void open();
  void refuse_disabled(std::int32_t id);
  void open_underfoot();
  void load();
  void save();
  void return_to_title();
};

std::shared_ptr<command_menu_t> make_command_menu(system_t& system, const node_t::lineage_t& parent_lineage);

}  // namespace tobiro::camp
