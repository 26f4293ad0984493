// The plug-in of a list over one stored item list: ten items a page, page
// arrows beside the title, the organize order, and a cursor that comes back
// to an item row after a rebuild. Each item menu supplies its title and
// its rows.
#pragma once

#include <memory>

#include "game_data/store/game_data_store.h"
#include "camp/lists/itemlike.h"

namespace tobiro::widget::menu {
struct storage_t;
}

namespace tobiro::camp {

class packed_itemlike_plugin_t : public itemlike_plugin_t, public organizable_t {
 public:
  static constexpr std::int32_t kPageRows = 10;

  // The inventory unless the menu shows another list.
  explicit packed_itemlike_plugin_t(system_t& system, data::item_section_t* list = &data::game_data_store().items);

  // The row of the item at `index` of the whole list.
  virtual std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) = 0;

  std::int32_t row_count() override;
  maybe_text_t title_right() override;
  // Two blank icons, so that command rows line up with item labels.
  maybe_text_t command_prefix() override { return u"{00}{00}"; }
  void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
  // Under automatic organizing an open list is sorted again for the new
  // player.
  bool rebuild_on_switch(itemlike_menu_t& host) override;
  bool paged() override { return paged_; }
  std::int32_t page() override { return page_; }
  std::int32_t page_count() override { return page_count_; }
  bool turn_page(std::int32_t delta, bool hold) override;
  void set_organize_row(bool shown) override { organize_row_ = shown; }
  // The item row at `index` or the organize row; else the last item row.
  std::int32_t restore_cursor(itemlike_menu_t& host, bool to_last, std::int32_t index) override;

  bool organize_locked() override { return false; }
  data::item_list_t* organizer() override;
  void organize(std::int32_t mode) override;

  data::item_section_t* list;

 protected:
  std::int32_t page_ = 0;
  std::int32_t page_count_ = 1;
  bool paged_ = true;
  bool organize_row_ = true;

 private:
  void make_page_arrows(widget::menu::menu_t& menu);

  std::shared_ptr<widget::menu::storage_t> left_button_, right_button_;
  std::weak_ptr<itemlike_menu_t> host_;
};

// A list over the inventory whose number keys register the item under the
// cursor.
class belongings_plugin_t : public packed_itemlike_plugin_t {
 public:
  using packed_itemlike_plugin_t::packed_itemlike_plugin_t;
  bool digit_registers() override { return true; }
};

}  // namespace tobiro::camp
