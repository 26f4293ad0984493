// The tool lists over the inventory: appraisal, enhancement and transfer
// tools each show every item and let the player choose the one the tool
// acts on. They open beside the menu that used the tool.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/item_rows.h"
#include "camp/menus/item_tools.h"
#include "camp/lists/packed_plugin.h"

namespace tobiro::camp {

// The shape the three lists share.
class tool_plugin_t : public belongings_plugin_t {
 public:
  // `beside`: opened from the menu of the item under the player's feet.
  tool_plugin_t(system_t& system, tool_t tool_, bool beside_)
      : belongings_plugin_t(system), tool(std::move(tool_)), beside(beside_)
  {
  }
  float place_x(float x, float width, float gap) override { return beside ? x + width + gap : x + 68.0f; }
  // The tool's name.
  std::u16string title() override;
  // The battle's blurred background stays while the player picks the item.
  void on_built(itemlike_menu_t&, widget::menu::menu_t&, const store_t&) override;
  bool has_back_row() override { return true; }
  bool rebuild_on_switch(itemlike_menu_t&) override { return true; }
  bool organize_locked() override { return true; }
  std::int32_t organize_policy() override { return 2; }

  tool_t tool;
  bool beside;
};

// A row of a tool list: the item the tool would act on.
class tool_row_t : public belongings_item_data_t {
 public:
  tool_row_t(system_t& system, const data::item_t& item, std::int32_t index, tool_t tool_)
      : belongings_item_data_t(system, item, &data::game_data_store().items, index), tool(std::move(tool_))
  {
  }
  void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }

  tool_t tool;
};

class appraise_menu_t {
 public:
  class data_t : public tool_row_t {
   public:
    using tool_row_t::tool_row_t;
    bool enabled() const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }
  };
  class plugin_t : public tool_plugin_t {
   public:
    using tool_plugin_t::tool_plugin_t;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
  };
};

class extra_menu_t {
 public:
  class data_t : public tool_row_t {
   public:
    data_t(system_t& system, const data::item_t& item, std::int32_t index, tool_t tool, const info::skillinf_t* skill_)
        : tool_row_t(system, item, index, std::move(tool)), skill(skill_)
    {
    }
    bool enabled() const override;
    void adjust_mode(std::int32_t& mode) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    const info::skillinf_t* skill;
  };
  class plugin_t : public tool_plugin_t {
   public:
    using tool_plugin_t::tool_plugin_t;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
  };
};

class transfer_menu_t {
 public:
  class data_t : public tool_row_t {
   public:
    using tool_row_t::tool_row_t;
    // Rows it cannot send show their colour tags darkened.
    std::u16string label() const override;
    // Asked once per row: the list makes new rows after every change.
    bool enabled() const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

   private:
    mutable std::int8_t enabled_ = 0;  // 0 not yet known, 1 yes, -1 no
  };
  class plugin_t : public tool_plugin_t {
   public:
    using tool_plugin_t::tool_plugin_t;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
  };
};

// The list a tool's kind word opens (1 appraisal, 3 enhancement, 4
// enhancement outside a battle, 6 transfer), or null when the kind opens
// none.
std::unique_ptr<itemlike_plugin_t> make_tool_plugin(system_t& system, std::int32_t kind, const tool_t& tool,
                                                    bool beside);

}  // namespace tobiro::camp
