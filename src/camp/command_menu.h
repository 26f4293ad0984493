// The first menu of every command facility: one column of command rows at
// the upper left. The facility says which rows it shows and which are
// enabled; the command menu says what each row does. Backing out of it ends
// the camp.
#pragma once

#include "camp/camp_node.h"

namespace tobiro::camp {

class command_facilitator_t;

class command_menu_t : public menu_node_t {
 public:
  command_menu_t(const std::shared_ptr<command_menu_t>& self, system_t& system, const lineage_t& parent_lineage);

  void build() override;
  // Dispatches on the row's text id; a disabled row (a negative id) is
  // refused with its notice.
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;

  command_facilitator_t* facility;

 private:
  void open();
  void refuse_disabled(std::int32_t id);
  void load();
  void save();
  void return_to_title();
};

std::shared_ptr<command_menu_t> make_command_menu(system_t& system, const node_t::lineage_t& parent_lineage);

// The text ids of the command rows.
enum command_id : std::int32_t {
  row_belongings_34 = 34,
  row_belongings_35 = 35,
  row_underfoot = 36,
  row_skills = 37,
  row_deviltry = 38,
  row_switch_player = 39,
  row_load = 40,
  row_save = 41,
  row_return_title = 42,
  row_back = 43,
  row_refine = 44,
  row_goods = 45,
  row_sale = 46,
  row_entrust = 47,
  row_withdraw = 48,
  row_delivery = 49,
  row_shortcuts = 50,
  row_exchange_goods = 53,
  row_build_up = 54,
  row_youkon = 56,
  row_repositioning = 60,
  row_youriki = 61,
  row_options = 69,
  row_records = 75,
  row_appraise = 92,
  row_summon = 93,
  row_transfer = 94,
};

}  // namespace tobiro::camp
