#pragma once
// The save page and the load page: the save slots as a grid of ten per
// page (thumbnail, number, two titles, the save time), tabs to flip pages,
// a header to switch between saving and loading or go back, and the slot
// tools Copy, Move and Delete by buttons, the Delete key or dragging.
#include "system_menus/save/save_slots.h"
#include "system_menus/save_load_pages/save_load_layout.h"
#include "system_menus/system_menu/page_stack.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class D3DTexture;
struct D3DFont;

namespace menu2 {
class CMenu2;
class CMenu2Item;
class CFrameAppearance;
class CCursorAppearance;
}  // namespace menu2

// Operation modes of a page.
enum save_load_mode : int { kModeNormal = 0, kModeCopyPick, kModeMovePick, kModeDeletePick, kModeCopyTo, kModeMoveTo };

// One slot as its cell shows it.
struct slot_item_t {
  bool valid = false;
  bool enabled = false;
  int kind = 1;  // 1 normal, 4 quick, 5 newest
  int slot = 0;
  std::array<std::u16string, 5> lines;
  std::shared_ptr<D3DTexture> thumbnail;
  bool no_mip = false;
};

class save_load_menu_t : public toplevel_menu_t {
 public:
  static constexpr int kColumns = 2, kRows = 5, kSlotsPerPage = 10;
  class frame_appearance_t;
  class cursor_appearance_t;

  // mode 1 the save page, 0 the load page; first page -1 chooses the page
  // of the newest save.
  save_load_menu_t(bool group, UINT code_page, int mode, bool switch_offered, int first_page, int last_normal_page);
  ~save_load_menu_t() override;

  void on_decide(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool flag) override;
  page_kind kind() const override { return mode_ ? page_kind::save_page : page_kind::load_page; }

  // Builds the menus and shows the first page; `focus` becomes the page
  // menu's cursor.
  virtual void open(const menu2::Cell* focus);
  // A negative slot closes the page; else the slot is saved or loaded.
  virtual void decide_slot(int slot) = 0;
  virtual std::u16string caption() const { return {}; }
  // The slot's record; false (with an empty record) for a slot that holds
  // no save or does not exist.
  virtual bool read_slot_record(int slot, SlotRecord& out) const;
  virtual bool is_slot_selectable(int slot, const SlotRecord& record) const = 0;

  // What tests and the input code read.
  int page_count() const { return static_cast<int>(page_menus_.size()); }
  int current_page() const { return current_page_; }
  int operation_mode() const { return operation_; }
  int operation_source() const { return source_; }
  int newest_normal_slot() const { return newest_normal_; }
  int newest_auto_slot() const { return newest_auto_; }
  const std::u16string& caption_text() const { return caption_; }
  const slot_item_t* item(int slot) const;
  menu2::CMenu2* page_menu() const;
  menu2::CMenu2& tab_row() const { return menu(); }
  menu2::CMenu2* header() const { return header_.get(); }
  menu2::CMenu2* tools() const { return tools_.get(); }
  const save_load_layout& layout() const { return layout_; }
  const RECT& bin_rect() const { return bin_rect_; }

  // Player actions, as the menus' callbacks run them.
  bool set_mode(int mode, int source, bool refresh);
  void slot_action(int slot, int return_mode);
  void show_page(int page, const menu2::Cell* cursor, bool focus_page_menu);
  void delete_key();
  void switch_modes();
  void cancel();
  void page_keys();
  void drag_step();
  // Lays the page out again when the window's size changed.
  void follow_window_size();

 protected:
  int mode_;
  int chosen_slot_ = -1;
  int target_ = -1;

 private:
  struct drag_state {
    POINT press{0, 0};
    menu2::Cell cell{-1, -1};
    bool pressed = false;
    bool started = false;
    int slot = -1;
    int operation = 0;
    int return_mode = 0;
    float grab_x = 0, grab_y = 0;
    bool over_bin = false;
  };

  void install_tab_row();
  void install_page_menu(menu2::CMenu2& list);
  void install_side(menu2::CMenu2& list);
  void focus_header();
  void find_newest_slots();
  int first_page_to_show() const;
  void build_page_menu(int page);
  slot_item_t build_slot_item(int slot);
  void build_header();
  void build_tools();
  void recolour_tools();
  void discard_page_menus();
  // Builds the shown page's menu anew, keeping its cursor and focus.
  void rebuild_page_menus();
  // The layout of the window size now; true when it differs from the one in use.
  bool take_window_layout();
  // Sizes fonts and places the tab row, header, tools and bin by the layout.
  void apply_layout();
  void place_side_lists();
  // A copy or move from the picked source onto `slot` that cannot be made
  // (no source save, the source itself, an automatic slot): its sound is
  // played and the page returns to normal where it should.
  bool refuses_slot_pair(int slot);
  void copy_to(int slot, int return_mode);
  void move_to(int slot, int return_mode);
  void delete_slot(int slot, int return_mode);
  void finish_operation(bool done, int return_mode, int fallback_mode, int source);
  void decide_page_slot(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor);
  void decide_header(bool decided, const menu2::Cell* cursor);
  void decide_tool(bool decided, const menu2::Cell* cursor);
  // The lists' directional input at the edges of the page; a page or focus
  // change made by keys plays the cursor sound.
  int edge_input(menu2::CMenu2& menu, int id, bool repeat, bool by_pointer);
  int move_at_edges(menu2::CMenu2& menu, int id, bool repeat, bool by_pointer);
  menu2::CMenu2* focused_list() const;
  void focus(menu2::CMenu2& menu, bool by_pointer);
  void step_page(int delta, bool wrap);
  void end_drag(POINT pointer);
  int slot_at(POINT pointer) const;
  bool pointer_on_bin(POINT pointer) const;
  void draw_slot(const menu2::CMenu2& menu, int column, int row, float x, float y, float w, float h, int state) const;
  void draw_overlay() const;
  std::uint32_t line_colour() const;
  // The frame of a list of the grid, with its lines, and the slot cursor.
  std::shared_ptr<menu2::CFrameAppearance> grid_frame(int columns, int rows, bool lead_line) const;
  static std::shared_ptr<menu2::CCursorAppearance> slot_cursor();

  UINT code_page_;
  bool switch_offered_;
  bool switch_available_ = false;
  int first_page_;
  int current_page_ = -1;
  int last_normal_page_;
  std::vector<std::shared_ptr<menu2::CMenu2>> page_menus_;
  std::shared_ptr<menu2::CMenu2> header_, tools_;
  int newest_normal_ = -1, newest_auto_ = -1;
  int operation_ = kModeNormal;
  int source_ = -1;
  std::u16string caption_;
  drag_state drag_;
  std::array<bool, 12> key_latch_{};
  std::array<std::shared_ptr<D3DFont>, 6> fonts_;
  std::shared_ptr<D3DTexture> image_new_, image_quick_, image_title_, image_bin_, image_empty_;
  bool empty_image_tried_ = false;
  RECT bin_rect_{0, 0, 0, 0};
  save_load_layout layout_;
  std::map<int, slot_item_t> items_;
};

class save_menu_t : public save_load_menu_t {
 public:
  save_menu_t(bool group, UINT code_page, bool switch_offered, int first_page, int last_normal_page)
      : save_load_menu_t(group, code_page, 1, switch_offered, first_page, last_normal_page)
  {
  }
  void decide_slot(int slot) override;
  bool is_slot_selectable(int slot, const SlotRecord&) const override { return slot < kFirstAutoSlot; }
};

class load_menu_t : public save_load_menu_t {
 public:
  load_menu_t(bool group, UINT code_page, bool switch_offered, int first_page, int last_normal_page)
      : save_load_menu_t(group, code_page, 0, switch_offered, first_page, last_normal_page)
  {
  }
  void decide_slot(int slot) override;
  bool is_slot_selectable(int slot, const SlotRecord& record) const override
  {
    return record.valid && slot <= kInterruptSlot;
  }
};

// Makes a page, opens it (with the focus position, when given) and returns
// it for the opener to push.
std::shared_ptr<save_load_menu_t> MakeSaveLoadPage(bool save, bool group, bool switch_offered, int first_page,
                                                   int last_normal_page, const menu2::Cell* focus = nullptr);
