// The barn's record menu: two views of every valet the game knows, by the
// race table or one row per race group, each row with the valet's level,
// youriki and youkon. It only reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "camp/camp_node.h"
#include "camp/lists/itemlike.h"
#include "camp/valets/record_rows.h"

namespace tobiro::camp {

class record_menu_t : public menu_node_t {
 public:
  class plugin_t : public itemlike_plugin_t {
   public:
    // Mode 0 lists the race table (view 76), mode 1 the groups (view 77).
    plugin_t(system_t& system, std::int32_t mode);
    std::u16string title() override;
    // The three column headings, padded like the numbers; the menu draws
    // each word at its own column.
    maybe_text_t title_right() override { return header; }
    std::int32_t width() override { return -1; }
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    bool has_back_row() override { return true; }

    std::int32_t mode;
    std::u16string header;
    std::vector<record_row_t> rows;
  };

  class data_t : public itemlike_data_t {
   public:
    data_t(system_t& system_, const record_row_t& row_)
        : system(&system_), row(row_), value_label(record_value_label(row_))
    {
    }
    std::pair<std::uint32_t, std::uint32_t> key() const override { return {0, 0}; }
    std::u16string label() const override { return record_label(row); }
    maybe_text_t value_text() const override { return value_label; }
    bool enabled() const override { return true; }
    std::uint32_t colour(bool) const override { return record_colour(row.kind); }
    // A valet of the roster shows its sheet, any other its name.
    void item_parts(parts_t& parts, std::int32_t mode) const override;
    void balloon_parts(parts_t& parts) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*system, row); }

    system_t* system;
    record_row_t row;
    std::u16string value_label;
  };

  record_menu_t(const std::shared_ptr<record_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                position_t position);

  // The title and the two views.
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  // Keeps the balloon up while the menu lives.
  std::shared_ptr<void> balloon_show;
  position_t position;
};

}  // namespace tobiro::camp
