#pragma once
// A list menu of the menu toolkit living as a draw node and an input node
// of a mode core: it scales the list with the draw transform, lays out one
// column of labels (or labels and values), keeps the items' payloads, hands
// the list's decisions to its callbacks and carries up to three image
// buttons beside the list (close, left, right).
#include "menu_toolkit/any_value.h"
#include "menu_toolkit/menu_input_event.h"
#include "menu_toolkit/menu_item.h"
#include "runtime/draw.h"
#include "runtime/inputter.h"
#include "runtime/widget/traits.h"

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct D3DFont;
struct D3DFont_UserIcon;

namespace menu2 {
class CMenu2;
}  // namespace menu2

namespace tobiro::widget::menu {

class aux_button_t;
class traits_t;
struct storage_t;
struct image_entry_t;
struct extra_rect_t;

// Set by the camp and the battle HUD before they make menus: the effect
// (shadow) colour of every item.
inline uint32_t default_item_effect_colour = 0xFF000000u;

class menu_t : public draw::node_t,
               public inputter::node_t,
               public std::enable_shared_from_this<menu_t>,
               public writable_position_t<menu_t>,
               public writable_align_t<menu_t> {
 public:
  using aux_button_t = menu::aux_button_t;
  using traits_t = menu::traits_t;
  using storage_t = menu::storage_t;
  enum button_slot : int { close_slot = 0, left_slot = 1, right_slot = 2 };

  // Sees each input as it came in, before the list's own translation (a
  // one-column list takes left and right as page keys); a code it leaves
  // alone keeps that translation, one it changes replaces it.
  using input_fn = std::function<bool(const inputter::state_t&, menu2::CMenu2&, menu2::Input_ID& id, bool& repeat,
                                      bool& by_pointer)>;
  using layout_fn = std::function<void(menu2::CMenu2&)>;
  using cursor_request_fn = std::function<void(menu2::CMenu2&, int& column, int& row)>;
  using decide_fn =
      std::function<bool(const inputter::state_t&, menu2::CMenu2Item* item, const any::CAny* payload, bool by_pointer)>;
  using side_fn = std::function<bool(const inputter::state_t&, menu2::CMenu2Item* item, const any::CAny* payload,
                                     bool repeat, bool by_pointer)>;

  // A NaN coordinate of the position stands for the screen's centre. A NaN
  // width sizes the menu by its texts; negative visible rows show every row.
  menu_t(int32_t input_order, int32_t font_size, bool two_columns, const D3DXVECTOR2& position, float width,
         int32_t visible_rows, int32_t align_x, int32_t align_y);
  ~menu_t() override;

  // Items: labels get the separator around (or before) them; in two-column
  // mode each row also gets a value item in the second column.
  void add_item(const std::u16string& label, any::CAny payload, uint32_t colour, uint32_t flags);
  void add_item_aligned(int32_t alignment, const std::u16string& label, any::CAny payload, uint32_t colour,
                        uint32_t flags);
  void add_item_ex(const std::u16string& label, const std::u16string& value, any::CAny payload, uint32_t colour,
                   uint32_t label_flags, uint32_t value_flags);
  void add_number_item(const std::u16string& label, any::CAny payload);
  void set_header(const std::u16string& text, uint32_t colour);
  // A title line with a right-hand part, which the second column's header
  // carries in a two-column menu.
  void set_header(const std::u16string& text, const std::u16string& right, uint32_t colour);
  void set_icon_image(const std::u16string& name);
  // A menu made in place of another of the same font size and icon image
  // takes over its fonts and icons, so that rebuilding a menu does not
  // render them again; a change of scale still makes new ones.
  void take_fonts(const menu_t& replaced);
  // Brings the menu's list to the front, in a new top group of its own the
  // first time; while any opened menu lives, the toolkit draws the lists.
  void open();
  // Left and right keys reach the input filter as themselves instead of
  // paging the rows, for lists that turn their own pages with them.
  void set_paged();
  // The row pitch as a percentage of the text size (120 unless set); takes
  // effect at the next layout.
  void set_line_height_percent(int32_t percent) { spacing_ = percent; }
  // Values (and the header's right-hand part) made of `count` words
  // separated by spaces draw each word right-aligned at its own stop, the
  // stops dividing the value column equally: padding a proportional font
  // with spaces cannot line headings up with numbers. Words joined by a
  // single space between letters count as one. Other values draw whole.
  void set_value_columns(int32_t count) { value_columns_ = count; }
  // Removes every row with its payload.
  void clear_rows();

  // The payload an item points at, or null.
  const any::CAny* payload_of(const menu2::CMenu2Item* item) const;
  // Walks the rows of column 0 that carry a payload until `f` answers false.
  void for_each_item(const std::function<bool(const any::CAny&, menu2::CMenu2Item&, menu2::CMenu2Item*)>& f);
  void reset_item_effect_colours();
  // Applied by the next prepare; a negative row counts from the end.
  void request_cursor_row(int32_t row) { pending_row_ = row; }
  void request_scroll(float value) { pending_scroll_ = value; }
  void queue_decide_first() { scheduled_.push_back({menu2::Input_ID::Decide, false, false, 0}); }
  void queue_cancel() { scheduled_.push_back({menu2::Input_ID::Cancel, false, false, INT_MIN}); }
  int32_t cursor_row_in_view();
  void announce_cursor();

  int32_t item_count() const;
  float pending_scroll() const;
  menu2::CMenu2& list() const { return *list_; }
  float width() const { return width_; }
  const std::u16string& separator() const { return separator_; }

  // The close button with the images 1021 to 1023; it cancels.
  void add_close_button(any::CAny payload);
  void clear_buttons();
  // A button in its slot (the old one goes); the traits' storage.
  std::shared_ptr<storage_t> add_button(button_slot slot, int32_t idle, int32_t hover, int32_t pressed,
                                        const extra_rect_t* extra, any::CAny payload, inputter::container_t* inputters,
                                        std::unique_ptr<traits_t> traits);

  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;
  void input(inputter::state_t& state) override;

  input_fn on_input;
  layout_fn on_layout;
  cursor_request_fn on_cursor_request;
  decide_fn on_decide;
  decide_fn on_cancel;
  side_fn on_left;
  side_fn on_right;

 private:
  struct action_t {
    menu2::Input_ID id;
    bool repeat;
    bool by_pointer;
    int32_t row;                                  // INT_MIN: none
    menu2::Input_ID raw = menu2::Input_ID::None;  // before the list's translation; None: as `id`
  };
  struct decision_t {
    bool decide;
    int32_t column, row;
    bool by_pointer;
  };

  void add_rows(menu2::CMenu2Item&& label, menu2::CMenu2Item* value, any::CAny&& payload);
  void install_callbacks();
  void layout(const draw::draw_state_t& state);
  void apply_pending();
  void process_decisions(const inputter::state_t& state);
  void reset_buttons();
  void draw_buttons() const;
  void draw_item(const menu2::CMenu2Item::SDrawParam& cell) const;
  bool draw_value_columns(const menu2::CMenu2Item::SDrawParam& cell, uint32_t colour) const;
  const image_entry_t& image(int32_t id);

  D3DXVECTOR2 raw_position_;
  float requested_width_;
  float width_ = 0.0f;
  int32_t visible_rows_;
  int32_t font_size_;
  int32_t spacing_ = 120;
  int32_t value_columns_ = 0;
  int32_t prepared_geometry_;
  int32_t pending_row_ = INT_MIN;
  float pending_scroll_;
  int32_t view_mode_ = 0;
  bool first_layout_ = true;
  int32_t pixel_size_ = 0;
  D3DXVECTOR3 last_scale_{1.0f, 1.0f, 1.0f};
  D3DXVECTOR3 last_translation_{0.0f, 0.0f, 0.0f};
  std::deque<action_t> actions_;
  std::deque<decision_t> decisions_;
  std::deque<action_t> scheduled_;
  std::u16string separator_ = u"  ";
  bool two_columns_;
  // The two-column menus' translation of the horizontal inputs.
  std::function<menu2::Input_ID(menu2::CMenu2&, menu2::Input_ID, bool, bool, bool)> remap_;
  menu2::Input_ID raw_input_ = menu2::Input_ID::None;
  std::shared_ptr<D3DFont> value_font_;
  uint32_t item_effect_colour_;
  std::shared_ptr<menu2::CMenu2> list_;
  std::vector<any::CAny> payloads_;
  std::u16string icon_name_;
  int32_t icon_size_ = 0;
  std::shared_ptr<D3DFont_UserIcon> icon_;
  std::shared_ptr<int> open_token_;
  std::array<std::unique_ptr<aux_button_t>, 3> buttons_;
  std::vector<std::unique_ptr<image_entry_t>> images_;
};

}  // namespace tobiro::widget::menu
