// The barn's build-up menus: the list of the valets with their levels, and
// for the chosen valet the numbers of levels the money pays for, largest
// first.
#pragma once

#include <memory>
#include <vector>

#include "camp/valets/buildup_effect.h"
#include "camp/lists/itemlike_submenu.h"
#include "camp/valets/valet_lists.h"

namespace tobiro::camp {

class buildup_menu_t : public itemlike_submenu_t, public buildup_effect_t {
 public:
  class plugin_t : public base_valets_menu_t::plugin_t {
   public:
    // While the list lives, valet sheets name the valet's stored level.
    explicit plugin_t(system_t& system);
    std::u16string title() override;
    maybe_text_t title_right() override;
    std::unique_ptr<itemlike_data_t> make_valet_row(std::int32_t valet) override;

    std::shared_ptr<bool> open_flag;
  };

  class data_t : public base_valets_menu_t::data_t {
   public:
    data_t(system_t& system, std::int32_t valet_) : base_valets_menu_t::data_t(system, valet_, 1), valet(valet_) {}
    // The valet's best level, which the build-up raises.
    maybe_text_t value_text() const override;
    bool enabled() const override { return true; }
    // Grey at the level cap, yet it can be chosen.
    std::uint32_t colour(bool enabled) const override;
    // The sheet and the price of one level, whether or not the money
    // reaches it.
    void status_parts(parts_t& parts, balloon_viewer_t* viewer) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*system, valet); }

    std::int32_t valet;
  };

  buildup_menu_t(const std::shared_ptr<buildup_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                 const data_t& chosen);

  // Beside the chosen row: the level counts and back, the cursor on one
  // level; centred: why no level can be bought.
  void build() override;
  std::int32_t refuse_input(std::int32_t code) override { return quantity_page_input(code); }
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  // A count previews its price and the valet's sheet at its new level.
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  std::int32_t valet;
  // The price of n levels at index n, as far as the money reaches.
  std::vector<std::int32_t> costs;
  position_t anchor;

 private:
  void build_up(std::int32_t levels);

  std::vector<std::shared_ptr<void>> valet_part_;
};

}  // namespace tobiro::camp
