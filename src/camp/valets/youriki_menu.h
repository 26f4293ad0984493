// The barn's youriki menus: the list of the valets with their youriki, and
// for the chosen valet the ranks it can buy, each opening one skill, with a
// reset that gives every rank back.
#pragma once

#include <memory>
#include <vector>

#include "camp/valets/buildup_effect.h"
#include "camp/camp_node.h"
#include "camp/valets/valet_lists.h"
#include "camp/valets/youriki_ranks.h"

namespace tobiro::camp {

class youriki_menu_t : public menu_node_t, public buildup_effect_t {
 public:
  class plugin_t : public base_valets_menu_t::plugin_t {
   public:
    using base_valets_menu_t::plugin_t::plugin_t;
    std::u16string title() override;
    maybe_text_t title_right() override;
    std::unique_ptr<itemlike_data_t> make_valet_row(std::int32_t valet) override;
  };

  class data_t : public base_valets_menu_t::data_t {
   public:
    data_t(system_t& system, std::int32_t valet_) : base_valets_menu_t::data_t(system, valet_, 3), valet(valet_) {}
    // The valet's youriki.
    maybe_text_t value_text() const override;
    bool enabled() const override { return true; }
    std::uint32_t colour(bool enabled) const override;
    // The sheet, the price of the next rank and the youriki table.
    void status_parts(parts_t& parts, balloon_viewer_t* viewer) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*system, valet); }

    std::int32_t valet;
  };

  youriki_menu_t(const std::shared_ptr<youriki_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                 std::int32_t valet);

  // The valet's name, one item per rank, the reset and back; the cursor
  // starts on the highest rank that can be bought.
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  // A rank or the reset previews the valet after it.
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  std::int32_t valet;
  std::vector<youriki_rank_t> ranks;
  std::int32_t current_rank = 0;

 private:
  void preview(std::vector<std::shared_ptr<void>>& parts, std::int32_t from, std::int32_t to);
  void buy(const youriki_rank_t& rank);
  void ask_reset();
  // A notice; when it closes the viewers show the item under the cursor
  // again.
  void tell(std::int32_t text_id);

  std::vector<std::shared_ptr<void>> valet_part_;
};

}  // namespace tobiro::camp
