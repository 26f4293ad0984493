// The shortcuts list of the controlled player: one row per number key, 1
// to 9 then 0. The battle opens it on the pressed number; choosing a row
// uses the item or the skill at once.
#pragma once

#include <cstdint>

#include "camp/lists/itemlike.h"

namespace tobiro::camp {

class shortcuts_menu_t {
 public:
  class plugin_t : public itemlike_plugin_t {
   public:
    // The cursor starts once on the row of `number` (0 to 9), or on the
    // host's choice for -1.
    plugin_t(system_t& system, std::int32_t number);
    std::u16string title() override;
    std::int32_t row_count() override { return -1; }
    std::int32_t width() override { return -1; }
    void on_attach(position_t& position) override;
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    std::int32_t initial_cursor() override;
    bool has_back_row() override { return true; }
    bool digit_selects() override { return true; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return true; }
    bool uses_balloon() override { return false; }

    std::int32_t start_row;
  };
};

}  // namespace tobiro::camp
