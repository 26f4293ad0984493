/*
 * Builds the save and load pages and starts the saving or loading of a decided slot.
 * MakeSaveLoadPage creates a page and calls open, which lays it out, builds the header, tools and
 * tabs, finds the newest slots and shows the first page. A grid list is built when show_page first
 * needs it, with the contents of its cells kept in items_. Layout, fonts and newest slots must be
 * ready by then, since the cells read them while being built.
 */
#include "system_menus/save_load_pages/save_load_menu.h"

#include "backends/d3d_texture.h"
#include "foundation/format.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/frame_resources.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/widgets.h"
#include "platform/icu_dates.h"
#include "shell/language_table.h"
#include "shell/local_text.h"
#include "shell/main_window.h"
#include "script/system_flags.h"
#include "system_menus/save/slot_menu.h"
#include "system_menus/save/snapshot.h"
#include "system_menus/save_load_pages/save_load_texts.h"
#include "system_menus/system_menu/page_rows.h"
#include "system_menus/system_menu/save_load_flows.h"

#include <algorithm>

namespace {

constexpr int kSavePages = 10, kLoadPages = 12, kPageFontKind = 8;
constexpr uint32_t kCurrentModeColour = 0xFF7FF4FF, kOtherModeColour = 0xFFFFFFFF, kRefusedColour = 0xFF808080;
constexpr double kLineUnits[6] = {15, 12, 15, 12, 15, 22};

std::shared_ptr<D3DFont> page_font(double units, double unit)
{
  return menu2::GetFont(menu2::SFontParam{LayoutPixels(units, unit), kPageFontKind, false, true});
}

// A side list of the page (header or tools): rows of texts with values.
std::shared_ptr<menu2::CMenu2> side_list(menu2::CMenu2::DecideFn decide, const std::shared_ptr<D3DFont>& font)
{
  auto list = std::shared_ptr<menu2::CMenu2>(
      new menu2::CMenu2({menu2::kAutoSize, menu2::kAutoSize}, {menu2::kAutoSize, menu2::kAutoSize}, std::move(decide)));
  list->SetFont(font);
  list->SetScrollBarsShown(false);
  list->SetArrowButtonsShown(false);
  return list;
}

}  // namespace

save_load_menu_t::save_load_menu_t(bool group, UINT code_page, int mode, bool switch_offered, int first_page,
                                   int last_normal_page)
    : toplevel_menu_t(group),
      mode_(mode),
      code_page_(code_page),
      switch_offered_(switch_offered),
      first_page_(first_page),
      last_normal_page_(last_normal_page)
{
  // The size of this vector is the page count: slots 0 to 99 on the save page, 0 to 119 on the
  // load page. It must be set before take_window_layout, which divides the tab row by it.
  page_menus_.resize(mode_ ? kSavePages : kLoadPages);
  const bool other_allowed = OtherOperationAllowed(mode_);
  // An offered switch stays usable even when the other operation is not allowed; switch_modes then
  // answers with a message. Without the offer, a grouped page gets the switch only when it is
  // allowed.
  switch_available_ = switch_offered_ || (group && other_allowed);
  take_window_layout();
}

bool save_load_menu_t::take_window_layout()
{
  const save_load_layout now =
      ComputeSaveLoadLayout(main_window::screen_width, main_window::screen_height, main_window::game_area.rect.left,
                            main_window::game_area.rect.top, page_count());
  if (now == layout_) return false;
  layout_ = now;
  return true;
}

void save_load_menu_t::follow_window_size()
{
  if (!take_window_layout()) return;
  apply_layout();
  // Snapshot titles were fitted to the old cell size, so the stored cells are stale. Only the
  // shown page is rebuilt at once; the others follow when they are next shown, and until then
  // item() returns null for their slots.
  items_.clear();
  rebuild_page_menus();
}

void save_load_menu_t::apply_layout()
{
  const double u = layout_.unit;
  // Entry 0 also serves the side lists and the grid, and entry 2 measures the snapshot title, so
  // the fonts must exist before a page list is built.
  for (size_t i = 0; i < fonts_.size(); ++i) fonts_[i] = page_font(kLineUnits[i], u);
  menu2::CMenu2& tabs = tab_row();
  tabs.SetFont(page_font(15, u));
  tabs.SetPosition({float(layout_.tab_x), float(layout_.tab_y)});
  tabs.SetSize({float(layout_.tab_width * page_count()), float(layout_.tab_height)});
  tabs.SetCellSize({float(layout_.tab_width), float(layout_.tab_height)});
  place_side_lists();
  const int bin_size = LayoutPixels(64, u);
  const int bin_x = layout_.grid_x - LayoutPixels(140, u);
  const int bin_y = layout_.grid_y + layout_.grid_height - bin_size;
  // Without a bin image the rectangle is empty.
  bin_rect_ = image_bin_ ? RECT{bin_x, bin_y, bin_x + bin_size, bin_y + bin_size} : RECT{0, 0, 0, 0};
}

void save_load_menu_t::place_side_lists()
{
  const float side_x = float(layout_.grid_x - LayoutPixels(150, layout_.unit));
  if (header_) {
    header_->SetFont(fonts_[0]);
    header_->SetPosition({side_x, float(layout_.grid_y)});
  }
  if (tools_) {
    tools_->SetFont(fonts_[0]);
    tools_->SetPosition({side_x, float(layout_.grid_y + layout_.grid_height / 2)});
  }
}

save_load_menu_t::~save_load_menu_t()
{
  // The callbacks hold a plain pointer to this page. Left to member destruction, the lists would
  // outlive items_, the fonts and the images, which are declared after them.
  discard_page_menus();
  header_.reset();
  tools_.reset();
}

bool save_load_menu_t::read_slot_record(int slot, SlotRecord& out) const
{
  if (slot < 0 || slot >= kSlotCount) {
    out = SlotRecord{};
    return false;
  }
  out = Slots().records[static_cast<size_t>(slot)];
  return out.valid != 0;
}

const slot_item_t* save_load_menu_t::item(int slot) const
{
  auto it = items_.find(slot);
  return it == items_.end() ? nullptr : &it->second;
}

menu2::CMenu2* save_load_menu_t::page_menu() const
{
  // The page number is -1 until the first show_page and during a rebuild, so callers must expect
  // null.
  if (current_page_ < 0 || current_page_ >= page_count()) return nullptr;
  return page_menus_[static_cast<size_t>(current_page_)].get();
}

void save_load_menu_t::open(const menu2::Cell* focus)
{
  key_latch_.fill(false);
  RefreshSaveLoadMenus(nullptr);
  image_new_ = menu2::MenuImage(u"new");
  image_quick_ = menu2::MenuImage(u"quick");
  image_title_ = menu2::MenuImage(mode_ ? u"save" : u"load");
  image_bin_ = menu2::MenuImage(u"bin");

  apply_layout();
  build_header();
  build_tools();
  // The call inside apply_layout came before the header and tools existed and skipped them, so
  // they are placed now.
  place_side_lists();
  menu2::CMenu2& tabs = tab_row();
  tabs.SetScrollBarsShown(false);
  tabs.SetArrowButtonsShown(false);
  tabs.SetColumnNum(page_count());
  for (int p = 0; p < page_count(); ++p) {
    // Each tab is a column with a single row, so the column of a decided cell is the page number;
    // on_decide relies on this.
    tabs.SetCurrentColumn(p);
    // Pages 1 to 10 show their numbers: the texts 10 to 19 of the table
    // belong to the battle options of the settings.
    const std::u16string text = p < 10 ? format_wide(u"%d", p + 1) : SaveLoadText(p == 10 ? 29 : 30);
    AddPageRow(tabs, text, kRowSelectable, p, 0xFFFFFFFF, 0xFF7F7F7F, 0);
  }
  tabs.SetCurrentColumn(0);
  tabs.SetFrameAppearance(grid_frame(page_count(), 1, true));
  SetPageFrameMargins(tabs);
  install_tab_row();

  find_newest_slots();
  const int first = first_page_to_show();
  show_page(first, focus, first_page_ < 0);
  // A page opened at a given number, as after a switch of modes, starts with the focus in the
  // header instead of the grid.
  if (first_page_ >= 0 && header_) focus_header();
  caption_ = caption();
}

void save_load_menu_t::find_newest_slots()
{
  // The search starts at 1, so the quick slot 0 is never marked as newest.
  newest_normal_ = NewestSlotInRange(1, kFirstAutoSlot);
  const int interrupt = NewestSlotInRange(kInterruptSlot, kSlotCount);
  // The interrupt save takes the place of the newest normal save only when strictly newer, or when
  // there is no normal one; equal times keep the normal slot.
  if (interrupt >= 0 && (newest_normal_ < 0 || FileTimeValue(Slots().records[kInterruptSlot].time) >
                                                   FileTimeValue(Slots().records[size_t(newest_normal_)].time)))
    newest_normal_ = interrupt;
  newest_auto_ = NewestSlotInRange(kFirstAutoSlot, kInterruptSlot);
}

int save_load_menu_t::first_page_to_show() const
{
  if (first_page_ >= 0 && first_page_ < page_count()) return first_page_;
  if (newest_normal_ < 0) return 0;
  // Slot 37 gives page 3. A newest slot beyond this page's range, which the interrupt slot can be
  // on the save page, falls back to the last page.
  return std::min(newest_normal_ / kSlotsPerPage, page_count() - 1);
}

slot_item_t save_load_menu_t::build_slot_item(int slot)
{
  slot_item_t item;
  item.slot = slot;
  // The grid can have more cells than there are slots. Such a cell stays invalid and disabled, and
  // its record is not read.
  if (slot >= kSlotCount) return item;
  SlotRecord record;
  item.valid = read_slot_record(slot, record);
  switch (operation_) {
    case kModeNormal:
      item.enabled = is_slot_selectable(slot, record);
      break;
    // The tool modes look only at the slot's range, not at whether it holds a save; slot_action
    // refuses empty sources. Automatic slots can be copied from, but moving and both target steps
    // stop before them.
    case kModeCopyPick:
      item.enabled = slot <= kLastAutoSlot;
      break;
    case kModeDeletePick:
      item.enabled = slot < kFirstAutoSlot || slot == kInterruptSlot;
      break;
    default:
      item.enabled = slot < kFirstAutoSlot;
      break;
  }
  item.kind = (slot == newest_normal_ || slot == newest_auto_) ? 5 : (slot == 0 ? 4 : 1);
  item.lines[0] = SlotNumberText(slot);
  const bool badge = (item.kind == 4 && image_quick_) || (item.kind == 5 && image_new_);
  // The text stands in for the badge when its image could not be loaded.
  if (!badge && item.kind != 1) item.lines[4] = SaveLoadText(item.kind == 4 ? 26 : 27);
  if (!item.valid) {
    // The flag is set even when the image is missing, so a failed load is not repeated for each
    // empty slot.
    if (!empty_image_tried_) image_empty_ = menu2::MenuImage(u"thumbnail_empty");
    empty_image_tried_ = true;
    item.lines[1] = SaveLoadText(22);
    item.lines[3] = SaveLoadText(21);
    return item;
  }
  item.lines[1] = record.header.title;
  item.lines[3] = local_short_date(record.time) + u" " + local_short_time(record.time);
  SnapshotView view;
  // When the snapshot cannot be read, the cell still shows the title and time from the slot
  // record, only without thumbnail and second title.
  if (ReadSnapshot(slot, code_page_, view) == 0 && view.texture) {
    // The shared pointer takes over the texture reference and releases it when the last copy of
    // the item goes.
    item.thumbnail = std::shared_ptr<D3DTexture>(view.texture, [](D3DTexture* t) { t->Release(); });
    item.no_mip = view.mosaic;
    if (fonts_[2]) item.lines[2] = FitSnapshotTitle(view.title, *fonts_[2], layout_);
  }
  return item;
}

void save_load_menu_t::build_page_menu(int page)
{
  auto list = std::shared_ptr<menu2::CMenu2>(new menu2::CMenu2(
      {float(layout_.grid_x), float(layout_.grid_y)}, {float(layout_.grid_width), float(layout_.grid_height)},
      [this](menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool) {
        decide_page_slot(menu, decided, cursor);
      }));
  list->SetFont(fonts_[0]);
  list->SetScrollBarsShown(false);
  list->SetArrowButtonsShown(false);
  list->SetCellSize({float(layout_.cell_width), float(layout_.cell_height)});
  list->SetColumnNum(kColumns);
  for (int c = 0; c < kColumns; ++c) {
    list->SetCurrentColumn(c);
    for (int r = 0; r < kRows; ++r) {
      // Slots run down the columns: page 3, column 1, row 2 is 30 + 5 + 2 = 37.
      const int slot = page * kSlotsPerPage + c * kRows + r;
      slot_item_t& item = items_[slot] = build_slot_item(slot);
      // The row has no text of its own. Its payload carries the slot number, which
      // decide_page_slot reads back.
      list->AddItem(menu2::CMenu2Item(item.enabled ? 0 : menu2::kItemDisabled, u"", any::CAny::FromInt(slot)));
    }
  }
  list->SetCurrentColumn(0);
  list->SetFrameAppearance(grid_frame(kColumns, kRows, false));
  list->SetCursorAppearance(slot_cursor());
  list->shown = false;
  join_group(*list);
  install_page_menu(*list);
  SetPageFrameMargins(*list);
  page_menus_[static_cast<size_t>(page)] = list;
}

void save_load_menu_t::discard_page_menus()
{
  for (auto& list : page_menus_) list.reset();
}

void save_load_menu_t::show_page(int page, const menu2::Cell* cursor, bool focus_page_menu)
{
  if (page < 0 || page >= page_count()) return;
  if (page != current_page_) {
    // The old list must be hidden before current_page_ changes, because page_menu() looks it up by
    // that number.
    if (menu2::CMenu2* old = page_menu()) old->shown = false;
    current_page_ = page;
    // Pages 10 and 11 exist on the load page only. Remembering the last page below 10 gives
    // switch_modes a page that the save page has too.
    if (page < 10) last_normal_page_ = page;
  }
  if (!page_menus_[static_cast<size_t>(page)]) build_page_menu(page);
  menu2::CMenu2& list = *page_menus_[static_cast<size_t>(page)];
  list.shown = true;
  if (cursor) list.UpdateCursor(*cursor, true);
  tab_row().UpdateCursor(page, 0, true);
  if (focus_page_menu) list.BringToFront();
}

void save_load_menu_t::build_header()
{
  header_ = side_list(
      [this](menu2::CMenu2&, bool decided, const menu2::Cell* cursor, bool) { decide_header(decided, cursor); },
      fonts_[0]);
  const int other = mode_ ? 0 : 1;
  auto add = [this, other](int text, int value) {
    uint32_t colour = kOtherModeColour;
    int type = kRowSelectable;
    if (value == mode_) colour = kCurrentModeColour;
    if (value == other && !switch_available_) colour = kRefusedColour;
    // Both mode rows become plain text when no switch is available, the page's own included; the
    // row with value 2 stays selectable and leads to cancel.
    if ((value == 0 || value == 1) && !switch_available_) type = kRowText;
    AddPageRow(*header_, SystemText(text), type, value, colour, menu2::DimColor(colour), kPageButtonFlags);
  };
  add(120, 1);
  add(121, 0);
  add(226, 2);
  // Row 0 is saving and row 1 loading, the reverse of the mode values, so the cursor starts on the
  // page's own mode.
  header_->UpdateCursor(0, mode_ ? 0 : 1, false);
  join_group(*header_);
  install_side(*header_);
}

void save_load_menu_t::build_tools()
{
  tools_ =
      side_list([this](menu2::CMenu2&, bool decided, const menu2::Cell* cursor, bool) { decide_tool(decided, cursor); },
                fonts_[0]);
  // The values 1 to 3 are the pick modes for copy, move and delete, so decide_tool can hand them
  // straight to set_mode. Their texts are 34 to 36.
  for (int value = 1; value <= 3; ++value)
    AddPageRow(*tools_, SaveLoadText(33 + value), kRowSelectable, value, 0xFFFFFFFF, 0xFF7F7F7F, kPageButtonFlags);
  join_group(*tools_);
  install_side(*tools_);
}

void save_load_menu_t::recolour_tools()
{
  if (!tools_) return;
  for (menu2::CMenu2Item& row : tools_->CurrentItems()) {
    const int value = PageRowOf(row).value;
    // Copy and Move stay highlighted during their second step, when the target is chosen.
    const bool running =
        value == operation_ || (value == 1 && operation_ == kModeCopyTo) || (value == 2 && operation_ == kModeMoveTo);
    row.SetColor(running ? kCurrentModeColour : 0xFFFFFFFF);
    ++row.revision;
  }
}

void save_menu_t::decide_slot(int slot)
{
  if (slot < 0) {
    close(false);
    return;
  }
  target_ = slot;
  // The result may arrive after the page is gone, so the callback holds it weakly and checks
  // before touching it. The grouped flag is copied for the same reason: grouped pages are closed
  // even if this one no longer exists.
  std::weak_ptr<toplevel_menu_t> self = weak_from_this();
  const bool grouped = group();
  SaveAndNotify(slot, 0, grouped, 0, 0, [self, grouped](SAVELOAD_RESULT result) {
    auto page = std::static_pointer_cast<save_menu_t>(self.lock());
    if (result != 0) {
      // A failed save leaves the page open with no target, ready for another choice.
      if (page) page->target_ = -1;
      return;
    }
    if (grouped)
      CloseGroupedPages(false);
    else if (page)
      page->close(false);
  });
}

void load_menu_t::decide_slot(int slot)
{
  if (slot < 0) {
    close(false);
    return;
  }
  chosen_slot_ = slot;
  std::weak_ptr<toplevel_menu_t> self = weak_from_this();
  LoadAndNotify(slot, 0, group(), 0, 0, [self](SAVELOAD_RESULT result) {
    auto page = std::static_pointer_cast<load_menu_t>(self.lock());
    if (result != 0) {
      if (page) page->chosen_slot_ = -1;
      return;
    }
    // This runs for a stand-alone page too and does not need the page to be alive.
    CloseGroupedPages(true);
  });
}

std::shared_ptr<save_load_menu_t> MakeSaveLoadPage(bool save, bool group, bool switch_offered, int first_page,
                                                   int last_normal_page, const menu2::Cell* focus)
{
  const UINT code_page = INTERNATIONAL::LocalizeInfoEx::instance().codepage;
  std::shared_ptr<save_load_menu_t> page;
  if (save)
    page = std::make_shared<save_menu_t>(group, code_page, switch_offered, first_page, last_normal_page);
  else
    page = std::make_shared<load_menu_t>(group, code_page, switch_offered, first_page, last_normal_page);
  // Opening cannot move into the constructor: it calls virtual functions of the derived pages,
  // among them is_slot_selectable, which is pure in the base class. The page must also be owned by
  // a shared pointer before its slots can be decided, because the callbacks use weak_from_this.
  page->open(focus);
  return page;
}
