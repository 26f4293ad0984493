// The barn's youkon list: every valet with the sum of its youkon; choosing
// one opens its sub-menu (distribute, reset, back). While the list is open
// the youkon viewer shows the player's pool.
#pragma once

#include <memory>

#include "camp/valets/valet_lists.h"

namespace tobiro::camp {

class youkon_menu_t {
 public:
  class plugin_t : public base_valets_menu_t::plugin_t {
   public:
    explicit plugin_t(system_t& system);
    std::u16string title() override;
    maybe_text_t title_right() override;
    std::unique_ptr<itemlike_data_t> make_valet_row(std::int32_t valet) override;

    std::shared_ptr<void> target;
  };

  class data_t : public base_valets_menu_t::data_t {
   public:
    data_t(system_t& system, std::int32_t valet_) : base_valets_menu_t::data_t(system, valet_, 2), valet(valet_) {}
    // The sum of the three youkon values.
    maybe_text_t value_text() const override;
    bool enabled() const override { return true; }
    void status_parts(parts_t& parts, balloon_viewer_t* viewer) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*system, valet); }

    std::int32_t valet;
  };
};

}  // namespace tobiro::camp
