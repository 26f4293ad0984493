// The summoning skill's list: every valet of the party, to be called to the
// player's side. Outside a battle the data interface refuses the summons,
// so the rows show but cannot be chosen.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/lists/itemlike.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

// The camp command's summoning skill.
inline constexpr std::int32_t kSummonSkill = 0x1000002C;

class summon2_menu_t {
 public:
  class data_t : public itemlike_data_t {
   public:
    data_t(system_t& system_, std::int32_t valet_, const info::skillinf_t* skill_)
        : system(&system_), valet(valet_), skill(skill_)
    {
    }
    std::pair<std::uint32_t, std::uint32_t> key() const override;
    std::u16string label() const override;
    maybe_text_t value_text() const override;
    bool enabled() const override;
    // Yellow for a valet already standing in the battle.
    std::uint32_t colour(bool enabled) const override;
    void item_parts(parts_t&, std::int32_t) const override {}
    void balloon_parts(parts_t& parts) const override;
    std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                           bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<data_t>(*this); }

    system_t* system;
    std::int32_t valet;
    const info::skillinf_t* skill;  // null while the skill cannot be used
  };

  class plugin_t : public itemlike_plugin_t {
   public:
    plugin_t(system_t& system, std::int32_t skill_id_, const info::skillinf_t* skill_);
    float place_x(float x, float, float) override { return x + 68.0f; }
    std::u16string title() override;
    maybe_text_t title_right() override;
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    // The battle's blurred background stays while the player picks a valet.
    void on_built(itemlike_menu_t&, widget::menu::menu_t&, const store_t&) override;
    bool has_back_row() override { return true; }
    bool rebuild_on_switch(itemlike_menu_t&) override { return true; }

    std::int32_t skill_id;
    const info::skillinf_t* skill;
  };
};

}  // namespace tobiro::camp
