// The food-to-sweets skill's list of the inventory: a food item can be
// turned into sweets, which only a battle allows.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/item_rows.h"
#include "camp/lists/packed_plugin.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

// Food: a kind of type 6 to 10 with the food image.
bool is_food(const data::item_t& item);

class food2sweets_menu_t {
 public:
  // One inventory row that carries the skill to apply, so that it can act on a selection without
  // asking the plugin.
  class data_t : public belongings_item_data_t {
   public:
    // The base gets the address of the store's own item section, the same section that enabled and
    // on_select read, so the index means the same entry to all of them.
    data_t(system_t& system, const data::item_t& item, std::int32_t index, std::int32_t skill_id_,
           const info::skillinf_t* skill_)
        : belongings_item_data_t(system, item, &data::game_data_store().items, index),
          skill_id(skill_id_),
          skill(skill_)
    {
    }
    bool enabled() const override;
    void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    // Copies the whole row; the clone points at the same skill record.
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    std::int32_t skill_id;
    // Not owned, and may be null: on_select then refuses.
    const info::skillinf_t* skill;
  };

  // Makes the rows and answers the list's questions about its layout and behaviour; the skill
  // fields are kept here just to title the list and to be copied into each row.
  class plugin_t : public belongings_plugin_t {
   public:
    plugin_t(system_t& system, std::int32_t skill_id_, const info::skillinf_t* skill_)
        : belongings_plugin_t(system), skill_id(skill_id_), skill(skill_)
    {
    }
    // Shifts x by 68 and ignores the other two arguments: 100 gives 168.
    float place_x(float x, float, float) override { return x + 68.0f; }
    std::u16string title() override;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override;
    bool has_back_row() override { return true; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return true; }
    bool digit_registers() override { return false; }
    bool organize_locked() override { return true; }
    std::int32_t organize_policy() override { return 2; }

    std::int32_t skill_id;
    const info::skillinf_t* skill;
  };
};

}  // namespace tobiro::camp
