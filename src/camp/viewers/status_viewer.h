// The status panel at the right edge of the camp screen: the player's
// level block and one block per player character (name, four stats, three
// pieces of equipment). A row over an equippable item hands it proposed
// changes and gets the values after them beside the current ones; a menu
// may underline one stat row while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "camp/viewers/base_status_viewer.h"
#include "camp/io.h"
#include "camp/on_switch_player.h"
#include "runtime/advancer.h"

struct D3DFont_UserIcon;

namespace tobiro::camp {

class status_viewer_t : public base_status_viewer_t, public on_switch_player_t, public advancer::node_t {
 public:
  class remarkable_t;
  struct equipment_t {
    std::int32_t serial = 0;
    io_t::status_t status;
  };
  // The equipment each player would wear: mode 0 unchanged, 1 the entry
  // worn, 2 worn but shown without colour, -1 the slot's piece taken off.
  struct change_list_t {
    struct entry_t {
      std::int32_t unit = 0;
      const io_t::item_t* item = nullptr;
      std::int32_t value = 0;
      std::int32_t mode = 0;
    };
    // The slot of the item's type, each player with what it wears there.
    explicit change_list_t(const io_t::item_t* item);
    void set_item(std::int32_t unit, const io_t::item_t* item, std::int32_t value);
    void unequip(std::int32_t unit);
    // The flags say which player may wear the item.
    void set_item_for(std::pair<bool, bool> flags, const io_t::item_t* item);

    std::int32_t slot = 3;  // 0 weapon, 1 protection, 2 accessory, 3 none
    std::unordered_map<std::int32_t, entry_t> entries;
  };
  using tokens_t = std::shared_ptr<std::vector<std::shared_ptr<const void>>>;

  status_viewer_t(const std::shared_ptr<status_viewer_t>& self, system_t& system);
  ~status_viewer_t() override;

  void rebuild();
  std::shared_ptr<remarkable_t> remark(std::int32_t row);
  tokens_t compare(const change_list_t& changes);

  void on_switch_player() override { rebuild(); }
  void advance(const inputter::state_t& state) override;

  // The status panel's bottom edge: taller when integers 15 and 16 are set.
  static float bottom_edge();

  std::vector<io_t::valet_entry_t> valet_entries;
  std::shared_ptr<D3DFont_UserIcon> icons;

  struct panel_t {
    std::vector<std::shared_ptr<void>> widgets;
    std::int32_t shown_serial = 0;
    std::deque<std::weak_ptr<equipment_t>> compared;
    std::vector<std::weak_ptr<remarkable_t>> remarks;
    float x = 0.0f, y = 0.0f;
    std::int32_t unit = 0;
    std::int32_t remark_row = 4;
    bool show_numbers = true;
  };
  std::array<panel_t, 2> panels;
  std::int32_t shown_player = 0;

 private:
  void rebuild_panels();
  void build_level_block();
  void build_panel(panel_t& panel);

  std::vector<std::shared_ptr<void>> level_widgets_;
  bool first_rebuild_ = true;
};

// Underlines a stat row of both panels while it lives.
class status_viewer_t::remarkable_t {
 public:
  remarkable_t(std::weak_ptr<status_viewer_t> v, std::int32_t r) : viewer(std::move(v)), row(r) {}
  ~remarkable_t();
  std::weak_ptr<status_viewer_t> viewer;
  std::int32_t row;
};

inline constexpr float kStatusLeft = 970.0f;
inline constexpr float kStatusTop = 127.0f;
inline constexpr float kStatusRight = 1216.0f;
inline constexpr float kStatusRowHeight = 20.0f;

}  // namespace tobiro::camp
