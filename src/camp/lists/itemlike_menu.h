// The host of a camp list: it turns a plug-in into a menu of the camp. It
// adds its own rows (organize, back, the line of an empty list), turns pages,
// takes number keys, keeps the help balloon up while it lives and puts the
// cursor back where it was after a rebuild.
#pragma once

#include <functional>
#include <memory>

#include "camp/camp_node.h"
#include "camp/lists/itemlike.h"

namespace tobiro::camp {

class itemlike_menu_t : public menu_node_t, public inputter::node_t, public organizable_t {
 public:
  // What choosing an enabled row does.
  using choose_fn = std::function<std::int32_t(itemlike_menu_t& host, menu2::CMenu2Item& item,
                                               const itemlike_data_t& row, const inputter::state_t& state, bool flag)>;

  itemlike_menu_t(const std::shared_ptr<itemlike_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                  std::unique_ptr<itemlike_plugin_t> plugin, choose_fn choose);
  ~itemlike_menu_t() override;

  void attach(bool adopt) override;
  bool openable() override { return plugin_->openable(); }
  float child_x(float x, float width, float gap) override { return plugin_->place_x(x, width, gap); }
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void cancel() override;
  void describe(menu2::CMenu2Item* item, parts_t& parts) override;
  void on_menu_made(widget::menu::menu_t& menu) override { plugin_->on_menu_made(menu); }
  void on_switch_player() override;
  // Also the plug-in's page and page count.
  store_t snapshot() const override;

  bool organize_locked() override { return organize_locked_; }
  data::item_list_t* organizer() override;
  // Sorts the list, keeps the cursor where it was and marks the organize
  // row as done.
  void organize(std::int32_t mode) override;

  // The number keys.
  void input(inputter::state_t& state) override;
  using menu_node_t::input;

  // The left and right keys turn the plug-in's pages (-1: taken); a held
  // key stops at the ends. Other inputs get the menu node's answer.
  std::int32_t refuse_input(std::int32_t code, bool hold);
  std::int32_t refuse_input(std::int32_t code) override { return refuse_input(code, false); }
  // Chooses a row or one of the host's own rows.
  void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state, bool flag);

  itemlike_plugin_t& plugin() const { return *plugin_; }
  // The next build starts on the plug-in's start row, not the remembered one.
  void reset_cursor() { reset_cursor_ = true; }

 private:
  void fill(widget::menu::menu_t& menu, store_t& kept, bool organize_row, bool reset);
  void restore(store_t& kept);
  std::int32_t leave(std::int32_t result, const inputter::state_t& state);
  void organize_now();

  std::unique_ptr<itemlike_plugin_t> plugin_;
  std::shared_ptr<void> viewer_token_;
  choose_fn choose_;
  position_t position_;
  bool organize_locked_ = true;
  bool reset_cursor_ = false;
};

// The choice that hands the row's own answer back unchanged.
std::int32_t pass_through_choice(itemlike_menu_t& host, menu2::CMenu2Item& item, const itemlike_data_t& row,
                                 const inputter::state_t& state, bool flag);

// A list host over the plug-in, or null when no menu could be made (the
// plug-in then goes).
std::shared_ptr<itemlike_menu_t> make_itemlike_menu(system_t& system, const node_t::lineage_t& parent_lineage,
                                                    std::unique_ptr<itemlike_plugin_t> plugin,
                                                    itemlike_menu_t::choose_fn choose = pass_through_choice);

// Opens a list as the node's child, with "se001" when it opened and "se003"
// when it did not; the node keeps its cursor for when the list closes.
bool open_itemlike_menu(menu_node_t& owner, std::unique_ptr<itemlike_plugin_t> plugin);

}  // namespace tobiro::camp
