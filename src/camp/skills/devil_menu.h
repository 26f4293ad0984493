// The deviltry list of a battle: the player's deviltry skills with their
// rates. Outside a battle the data interface offers none.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/itemlike.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

class devil_menu_t {
 public:
  class data_t : public itemlike_data_t {
   public:
    data_t(system_t& system_, std::int32_t skill_id_, bool usable_);
    std::pair<std::uint32_t, std::uint32_t> key() const override;
    std::u16string label() const override;
    maybe_text_t value_text() const override;
    bool enabled() const override;
    bool registrable() const override { return true; }
    void item_parts(parts_t&, std::int32_t) const override {}
    void balloon_parts(parts_t& parts) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    system_t* system;
    std::int32_t skill_id;
    const info::skillinf_t* record;
    // The list entry's own flag: false greys the row whatever the battle says.
    bool usable;
  };

  class plugin_t : public itemlike_plugin_t {
   public:
    using itemlike_plugin_t::itemlike_plugin_t;
    std::u16string title() override;
    maybe_text_t title_right() override;
    std::int32_t row_count() override { return -1; }
    std::int32_t width() override { return -1; }
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    std::int32_t initial_cursor() override;
    bool has_back_row() override { return true; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return true; }
    bool digit_registers() override { return true; }

    std::int32_t pending_cursor = -1;
  };
};

}  // namespace tobiro::camp
