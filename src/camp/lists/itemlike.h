// The list framework of the camp: every list menu is one host that asks a
// plug-in for its title, its rows and its policies. A row is one object of
// the list (an item, a valet, a skill, a line of text) that knows its texts,
// what the viewers show for it and what choosing it does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace menu2 {
class CMenu2Item;
}

namespace any {
class CAny;
}

namespace tobiro::inputter {
struct state_t;
}

namespace tobiro::widget::menu {
class menu_t;
}

namespace tobiro::data {
struct item_list_t;
}

namespace tobiro::camp {

class system_t;
class itemlike_menu_t;
struct store_t;

using parts_t = std::vector<std::shared_ptr<void>>;
using maybe_text_t = std::optional<std::u16string>;

// The text ids of the rows the host adds itself.
enum itemlike_row : std::int32_t { itemlike_back_row = 43, itemlike_organize_row = 51, itemlike_empty_row = 131 };

inline constexpr std::uint32_t kRowEnabledColour = 0xFFFFFFFFu;
inline constexpr std::uint32_t kRowDisabledColour = 0xFF808080u;
// The item style of display lines; bit 0x8 keeps the cursor off them.
inline constexpr std::uint32_t kInsetStyle = 0x1A;
inline constexpr std::uint32_t kValueStyle = 0x20000;

class itemlike_data_t {
 public:
  // The object of the row: an id and a second word (a level, a number).
  virtual std::pair<std::uint32_t, std::uint32_t> key() const = 0;
  virtual std::u16string label() const = 0;
  virtual maybe_text_t value_text() const = 0;
  virtual bool enabled() const = 0;
  // A display line the cursor passes over.
  virtual bool inset() const { return false; }
  // Whether the row may be put on a number key.
  virtual bool registrable() const { return false; }
  virtual std::uint32_t colour(bool enabled) const { return enabled ? kRowEnabledColour : kRowDisabledColour; }
  // What the status and balloon viewers show; `mode` picks the comparison.
  virtual void item_parts(parts_t& parts, std::int32_t mode) const = 0;
  virtual void balloon_parts(parts_t& parts) const = 0;
  virtual void adjust_mode(std::int32_t&) const {}
  virtual std::int32_t on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t& state,
                                 bool flag) const = 0;
  virtual ~itemlike_data_t() = default;
  virtual std::unique_ptr<itemlike_data_t> clone() const = 0;
};

// The payload of a plug-in's row: the row, shared with every copy of the
// payload, and whether it was enabled when it was added.
struct row_payload_t {
  std::shared_ptr<const itemlike_data_t> row;
  bool enabled = false;
};

// The payload of a command row that a plug-in adds itself.
struct command_payload_t {
  std::int32_t text_id = 0;
  bool enabled = false;
};

// The payload of a command menu's row: a unit kind and a text id, stored
// negated when the command is not enabled.
template <class T>
struct race_with {
  std::int32_t race = 0;
  T value{};
};

// Whether a payload is a plain id, as the host's own rows carry.
bool is_plain_id(const any::CAny& payload);

// The one way rows enter a list.
void add_itemlike_row(widget::menu::menu_t& menu, std::unique_ptr<itemlike_data_t> row);

// Lists that can be sorted into the organize order.
class organizable_t {
 public:
  virtual ~organizable_t() = default;
  // True: the list offers no organize row.
  virtual bool organize_locked() = 0;
  // The stored list that is sorted, or null.
  virtual data::item_list_t* organizer() = 0;
  virtual void organize(std::int32_t mode) = 0;
};

class itemlike_plugin_t {
 public:
  explicit itemlike_plugin_t(system_t& system_) : system(&system_) {}
  virtual ~itemlike_plugin_t() = default;

  struct position_t {
    std::int32_t x = 0, y = 0;
  };

  virtual float place_x(float parent_x, float parent_width, float gap) { return parent_x + parent_width + gap; }
  // Visible rows (-1 fits the rows) and width in pixels (-1 fits the texts).
  virtual std::int32_t row_count() { return 15; }
  virtual std::int32_t width() { return 337; }
  virtual void on_attach(position_t&) {}
  virtual void on_built(itemlike_menu_t&, widget::menu::menu_t&, const store_t&) {}
  virtual void on_menu_made(widget::menu::menu_t&) {}
  virtual std::u16string title() = 0;
  virtual maybe_text_t title_right() { return std::nullopt; }
  virtual maybe_text_t header_label() { return std::nullopt; }
  virtual maybe_text_t header_value() { return std::nullopt; }
  // Put before the host's own command rows.
  virtual maybe_text_t command_prefix() { return std::nullopt; }
  virtual std::int32_t empty_text_id() { return itemlike_empty_row; }
  virtual void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) = 0;
  // -1 keeps the host's rule.
  virtual std::int32_t initial_cursor() { return -1; }
  virtual bool has_back_row() { return false; }
  // Lets the list take input code 19 as well.
  virtual bool extended_input() { return false; }
  virtual bool digit_selects() { return false; }
  virtual bool openable() { return true; }
  virtual bool rebuild_on_switch(itemlike_menu_t&) { return false; }
  virtual bool digit_registers() { return false; }
  virtual bool uses_balloon() { return true; }
  virtual bool in_battle();
  virtual bool paged() { return false; }
  virtual std::int32_t page() { return 0; }
  virtual std::int32_t page_count() { return 1; }
  // By -1 or +1; `hold` stops at the ends instead of wrapping. True when
  // the request was taken.
  virtual bool turn_page(std::int32_t, bool) { return false; }
  virtual void set_organize_row(bool) {}
  virtual std::int32_t restore_cursor(itemlike_menu_t&, bool, std::int32_t index) { return index; }
  // 0: organize automatically only when nothing forbids it; 2: always.
  virtual std::int32_t organize_policy() { return 0; }
  // -2: not handled.
  virtual std::int32_t on_command(std::int32_t text_id, bool enabled, const inputter::state_t& state);
  // Replaces the host's result when leaving; -2 keeps it.
  virtual std::int32_t on_leave(const inputter::state_t&) { return -2; }

  system_t* system;
};

}  // namespace tobiro::camp
