// The skill list of the controlled player: plain skills, the second group
// and the skills two players use together. Locked skills only explain why
// they cannot be used; the summoning and food-to-sweets skills open their
// own lists. Every real use goes through the data interface, which refuses
// it outside a battle, so in the base camp the list is for browsing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game_data/store/pair_skills.h"
#include "camp/lists/itemlike.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

// The food-to-sweets skill.
inline constexpr std::int32_t kFoodToSweetsSkill = 0x10050008;

class skill_menu_t {
 public:
  class data_t : public itemlike_data_t {
   public:
    data_t(system_t& system_, std::int32_t skill_id_);
    std::pair<std::uint32_t, std::uint32_t> key() const override;
    std::u16string label() const override;
    maybe_text_t value_text() const override;
    bool enabled() const override;
    bool registrable() const override { return !locked; }
    void item_parts(parts_t&, std::int32_t) const override {}
    void balloon_parts(parts_t& parts) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override;

    system_t* system;
    std::int32_t skill_id;
    const info::skillinf_t* record;
    bool cost_free;
    bool opens_summon;
    bool locked;
    // The last description made for the balloon.
    mutable std::shared_ptr<void> description;
  };

  class plugin_t : public itemlike_plugin_t {
   public:
    using itemlike_plugin_t::itemlike_plugin_t;
    std::u16string title() override;
    maybe_text_t title_right() override;
    std::int32_t row_count() override;
    std::int32_t width() override { return -1; }
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    std::int32_t initial_cursor() override;
    bool has_back_row() override { return true; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return true; }
    bool digit_registers() override { return true; }

    // Fetched once per player while the list is open.
    const std::vector<data::skill_list_entry_t>& learnable();
    const std::vector<data::skill_list_entry_t>& pairs();

    std::int32_t pending_cursor = -1;
    std::map<std::int32_t, std::vector<data::skill_list_entry_t>> skills_by_player;
    std::map<std::int32_t, std::vector<data::skill_list_entry_t>> pair_skills_by_player;
  };
};

}  // namespace tobiro::camp
