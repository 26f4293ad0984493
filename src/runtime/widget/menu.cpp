/*
 * Drives one toolkit list as a node that is prepared, drawn and fed input. Rows keep their
 * payloads in a side vector, and the items hold one-based indexes into it. The list's input
 * callbacks only queue actions and decisions; input() later replays them through the filter, the
 * list and the decide or cancel callbacks. Cursor and scroll requests wait in the same way for
 * prepare(), which applies them after any layout. A layout happens when the geometry revision or
 * the draw transform has changed.
 */
#include "runtime/widget/menu.h"

#include "backends/d3d_font.h"
#include "backends/d3d_font_icons.h"
#include "backends/input/di_application.h"
#include "backends/render_guards.h"
#include "foundation/numeric_helpers.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/widgets.h"
#include "runtime/widget/draw_support.h"
#include "runtime/widget/image_tables.h"
#include "runtime/widget/menu_buttons.h"
#include "shell/main_window.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace tobiro::widget::menu {
namespace {

using menu2::CMenu2;
using menu2::CMenu2Item;
using menu2::Input_ID;

constexpr uint32_t kHeaderFlags = 0x1001A;
constexpr uint32_t kBacktickFlag = 0x40000000u;
constexpr int kBitmapKind = 17;
constexpr int32_t kCloseImages[3] = {1021, 1022, 1023};

// Held while any opened menu lives: the toolkit's root pass then draws
// every menu's list.
std::weak_ptr<int>& open_token()
{
  // The weak pointer owns nothing, so it expires by itself when the last menu holding a share is
  // destroyed.
  static std::weak_ptr<int> token;
  return token;
}

// DirectInput sets the high bit of a button's byte while it is down. Without an input object every
// button reads as up.
bool pad_down(int index) { return g_input && (g_input->pad.js.rgbButtons[index] & 0x80); }

}  // namespace

menu_t::menu_t(int32_t input_order, int32_t font_size, bool two_columns, const D3DXVECTOR2& position, float width,
               int32_t visible_rows, int32_t align_x, int32_t align_y)
    : raw_position_(position),
      requested_width_(width),
      visible_rows_(visible_rows),
      font_size_(font_size),
      pending_scroll_(std::nanf("")),
      two_columns_(two_columns),
      item_effect_colour_(default_item_effect_colour)
{
  order = input_order;
  // Each coordinate is tested by itself: (NaN, 100) becomes (640, 100).
  position_ = {std::isnan(position.x) ? 640.0f : position.x, std::isnan(position.y) ? 360.0f : position.y};
  align_x_ = align_x;
  align_y_ = align_y;
  // One behind the current revision, so the first prepare() finds a mismatch and lays out.
  prepared_geometry_ = geometry_revision - 1;
  list_ = std::shared_ptr<CMenu2>(
      new CMenu2({menu2::kAutoSize, menu2::kAutoSize}, {menu2::kAutoSize, menu2::kAutoSize}, nullptr));
  list_->shown = false;
  list_->SetLoop(false, true);
  list_->decide_without_cell = false;
  list_->cancel_without_cell = true;
  list_->pointer_request = 0;
  if (blurred_background)
    if (auto* standard = dynamic_cast<menu2::CStandardFrameAppearance*>(list_->frame.get()))
      standard->blur_backdrop = true;
  install_callbacks();
  if (two_columns_) {
    if (list_->GetColumnNum() < 2) list_->SetColumnNum(2);
    // The cursor sits on the value column; its bar lies under the label too.
    if (list_->cursor_appearance) list_->cursor_appearance->full_row = true;
    // Both columns belong to one row, so horizontal inputs page through the rows instead of
    // crossing columns: Right gives PageDown, LeftEnd gives Top. set_paged() swaps this table for
    // another.
    remap_ = [](CMenu2&, Input_ID id, bool, bool, bool from_drag) {
      if (from_drag) return Input_ID::None;
      switch (id) {
        case Input_ID::Left:
        case Input_ID::PageLeft:
          return Input_ID::PageUp;
        case Input_ID::Right:
        case Input_ID::PageRight:
          return Input_ID::PageDown;
        case Input_ID::LeftEnd:
          return Input_ID::Top;
        case Input_ID::RightEnd:
          return Input_ID::Bottom;
        default:
          return Input_ID::None;
      }
    };
    // A cursor that lands on the label is pushed to the last column of the same row. Should
    // UpdateCursor() report that move here again, the column already matches and the chain ends.
    list_->OnCursorMove = [](CMenu2& list, const menu2::Cell& cursor) {
      const int last = list.GetColumnNum() - 1;
      if (last > 0 && cursor.column != last) list.UpdateCursor(last, cursor.row, true);
    };
  }
}

menu_t::~menu_t()
{
  // The list may call back while it goes: the callbacks go first.
  list_->OnFinalInput = nullptr;
  // Several of these lambdas capture this, and list_ is shared, so a list outliving the menu would
  // call into a destroyed object if they stayed.
  list_->OnDecide = nullptr;
  list_->OnDrawItem = nullptr;
  list_->OnPreDraw = nullptr;
  list_->OnPostDraw = nullptr;
  list_->OnRemapInput = nullptr;
  list_->OnCursorMove = nullptr;
}

void menu_t::install_callbacks()
{
  list_->OnFinalInput = [this](CMenu2&, Input_ID id, bool repeat, bool by_pointer, bool from_drag) {
    // When GetTriggers() is not zero, an action that did not come from the pointer is dropped
    // while a matching pad button is down: PageUp with 4, PageDown with 5, Decide with 0 or 3,
    // Cancel with 1 or 2. The return value is the same as for a queued action.
    if (!by_pointer && DIApplication::GetTriggers() != 0) {
      if ((id == Input_ID::PageUp && pad_down(4)) || (id == Input_ID::PageDown && pad_down(5)) ||
          (id == Input_ID::Decide && (pad_down(0) || pad_down(3))) ||
          (id == Input_ID::Cancel && (pad_down(1) || pad_down(2))))
        return Input_ID(-1);
    }
    if (from_drag) return Input_ID::None;
    // The exchange uses up the untranslated code, so a later action that arrives without a remap
    // does not inherit it.
    actions_.push_back({id, repeat, by_pointer, INT_MIN, std::exchange(raw_input_, Input_ID::None)});
    return Input_ID(-1);
  };
  list_->OnRemapInput = [this](CMenu2& list, Input_ID id, bool repeat, bool by_pointer, bool from_drag) {
    // Kept before translation so that the action queued by OnFinalInput carries both codes;
    // input() shows this one to the filter.
    if (!from_drag) raw_input_ = id;
    return remap_ ? remap_(list, id, repeat, by_pointer, from_drag) : Input_ID::None;
  };
  list_->OnDecide = [this](CMenu2&, bool decide, const menu2::Cell* cell, bool by_pointer) {
    // A decision without a cell is stored as row -1, for which process_decisions() passes a null
    // item.
    decisions_.push_back({decide, cell ? cell->column : -1, cell ? cell->row : -1, by_pointer});
  };
  list_->OnDrawItem = [this](const CMenu2&, const CMenu2Item::SDrawParam& p) {
    if (p.item) draw_item(p);
  };
  list_->OnPreDraw = [](const CMenu2&, bool) { return true; };
  list_->OnPostDraw = [this](const CMenu2&, bool stencil_pass) {
    if (!stencil_pass) draw_buttons();
  };
}

void menu_t::add_rows(CMenu2Item&& label, CMenu2Item* value, any::CAny&& payload)
{
  // The payload goes in first, so the new size is its one-based index: the third row gets 3 and
  // finds its payload at element 2. Label and value share the index, so either item leads to the
  // same payload.
  payloads_.push_back(std::move(payload));
  const auto index = int32_t(payloads_.size());
  label.shadow_color = item_effect_colour_;
  label.payload = any::CAny::FromInt(index);
  // The flag is settled once, from the text at this moment; draw_item() tests the flag and does
  // not search for an accent first.
  if (label.text.find(u'`') != std::u16string::npos)
    label.flags |= kBacktickFlag;
  else
    label.flags &= ~kBacktickFlag;
  list_->AddItem(std::move(label));
  if (!two_columns_ || !value) return;
  value->shadow_color = item_effect_colour_;
  value->payload = any::CAny::FromInt(index);
  // AddItem() fills the current column, so column 1 is selected for the value and the former
  // column is put back afterwards.
  const int current = list_->GetCurrentColumn();
  list_->SetCurrentColumn(1);
  list_->AddItem(std::move(*value));
  list_->SetCurrentColumn(current);
}

void menu_t::add_item(const std::u16string& label, any::CAny payload, uint32_t colour, uint32_t flags)
{
  // The empty value keeps both columns equally long, so a row number means the same row in each.
  CMenu2Item value(flags, u"");
  add_rows(CMenu2Item(flags | menu2::kTextCentre, separator_ + label + separator_, colour), &value, std::move(payload));
}

void menu_t::add_item_aligned(int32_t alignment, const std::u16string& label, any::CAny payload, uint32_t colour,
                              uint32_t flags)
{
  // Alignment 0 centres through add_item(), 1 adds right placement, and other values leave the
  // placement to the flags.
  if (alignment == 0) {
    add_item(label, std::move(payload), colour, 0);
    return;
  }
  CMenu2Item value(flags, u"");
  const uint32_t label_flags = alignment == 1 ? flags | menu2::kTextRight : flags;
  add_rows(CMenu2Item(label_flags, separator_ + label, colour), &value, std::move(payload));
}

void menu_t::add_item_ex(const std::u16string& label, const std::u16string& value_text, any::CAny payload,
                         uint32_t colour, uint32_t label_flags, uint32_t value_flags)
{
  // The separator follows the value here, which keeps right-aligned text off the column's edge.
  CMenu2Item value(value_flags | menu2::kTextRight, value_text + separator_, colour);
  add_rows(CMenu2Item(label_flags, separator_ + label, colour), &value, std::move(payload));
}

void menu_t::add_number_item(const std::u16string& label, any::CAny payload)
{
  CMenu2Item value(menu2::kTextRight, u"-1" + separator_, 0xFFFFFFFFu);
  add_rows(CMenu2Item(0, separator_ + label, 0xFFFFFFFFu), &value, std::move(payload));
}

void menu_t::set_header(const std::u16string& text, uint32_t colour) { set_header(text, u"", colour); }

void menu_t::set_header(const std::u16string& text, const std::u16string& right, uint32_t colour)
{
  // Read before SetColumnHeader(), so that the test at the end can tell whether a header appeared
  // or vanished.
  const bool had_headers = list_->HasColumnHeader();
  CMenu2Item header(kHeaderFlags, separator_ + text + separator_, colour);
  header.shadow_color = item_effect_colour_;
  list_->SetColumnHeader(std::move(header), 0);
  if (two_columns_) {
    // The right-hand part stands against the right edge, above the values:
    // the header's centring must give way, or the two placements together
    // leave the text at the column's left, cut off at the edge.
    const uint32_t right_flags = (kHeaderFlags & ~menu2::kTextCentre) | menu2::kTextRight;
    // An empty right part still replaces the second header, so text from an earlier call does not
    // stay.
    CMenu2Item second(right.empty() ? 0 : right_flags, std::u16string(right), colour);
    second.shadow_color = item_effect_colour_;
    list_->SetColumnHeader(std::move(second), 1);
  }
  // The layout depends on whether headers show (the list's height) and, in
  // two columns sized by their texts, on the header texts themselves.
  if (had_headers != list_->HasColumnHeader() || (two_columns_ && std::isnan(requested_width_))) ++geometry_revision;
}

void menu_t::set_icon_image(const std::u16string& name)
{
  if (name == icon_name_ && icon_size_ == 20) return;
  icon_name_ = name;
  icon_size_ = 20;
  ++geometry_revision;
  // layout() computes a size of at least 1, so 0 cannot match and both the icon and the fonts are
  // made again.
  pixel_size_ = 0;
}

void menu_t::take_fonts(const menu_t& replaced)
{
  // A pixel size of 0 means the other menu has no fonts made for its present settings. When
  // everything matches, copying the size along with the fonts is what makes layout() skip making
  // them, as long as the scale gives the same size.
  if (replaced.pixel_size_ == 0 || replaced.font_size_ != font_size_ || replaced.two_columns_ != two_columns_ ||
      replaced.icon_name_ != icon_name_ || replaced.icon_size_ != icon_size_)
    return;
  pixel_size_ = replaced.pixel_size_;
  icon_ = replaced.icon_;
  list_->SetFont(replaced.list_->GetFont());
  value_font_ = replaced.value_font_;
}

void menu_t::open()
{
  if (!open_token_) {
    // The first opened menu creates the token and later ones take a share of it. Holding a share
    // also records that this menu has its top group, so a second open() only raises it.
    open_token_ = open_token().lock();
    if (!open_token_) {
      open_token_ = std::make_shared<int>(1);
      open_token() = open_token_;
    }
    menu2::GetRootWidgets().NewTopGroup(list_.get());
  }
  menu2::GetRootWidgets().RaiseGroup(list_.get());
}

void menu_t::set_paged()
{
  if (!two_columns_) return;
  // Replaces the constructor's table: PageLeft now gives Left instead of PageUp, while LeftEnd and
  // RightEnd still go to Top and Bottom.
  remap_ = [](CMenu2&, Input_ID id, bool, bool, bool from_drag) {
    if (from_drag) return Input_ID::None;
    switch (id) {
      case Input_ID::PageLeft:
        return Input_ID::Left;
      case Input_ID::PageRight:
        return Input_ID::Right;
      case Input_ID::LeftEnd:
        return Input_ID::Top;
      case Input_ID::RightEnd:
        return Input_ID::Bottom;
      default:
        return Input_ID::None;
    }
  };
}

void menu_t::clear_rows()
{
  const int current = list_->GetCurrentColumn();
  for (int column = 0; column < list_->GetColumnNum(); ++column) {
    list_->SetCurrentColumn(column);
    list_->ClearItems();
  }
  list_->SetCurrentColumn(current);
  // Items and payloads must go together, because the next row added gets index 1 again and an item
  // left behind would point at a stranger's payload.
  payloads_.clear();
}

const any::CAny* menu_t::payload_of(const CMenu2Item* item) const
{
  if (!item) return nullptr;
  const any::CAny::Kind kind = item->payload.kind();
  // Only an integer can be an index, so an item given another kind of payload counts as having
  // none. The range test below does the same for a bad number: with three payloads, 0 and 4 both
  // give null.
  if (kind != any::CAny::Integer2 && kind != any::CAny::Integer3) return nullptr;
  const int32_t i = item->payload.AsInt();
  return i >= 1 && std::size_t(i) <= payloads_.size() ? &payloads_[std::size_t(i) - 1] : nullptr;
}

void menu_t::for_each_item(const std::function<bool(const any::CAny&, CMenu2Item&, CMenu2Item*)>& f)
{
  const int current = list_->GetCurrentColumn();
  list_->SetCurrentColumn(0);
  // The count is taken once and column 0 stays current during the walk, so the function must not
  // add or remove rows, nor count on the caller's column being selected.
  const int rows = list_->GetItemCount();
  for (int row = 0; row < rows; ++row) {
    CMenu2Item* label = list_->GetItem({0, row});
    const any::CAny* payload = payload_of(label);
    if (!payload) continue;
    CMenu2Item* value = two_columns_ ? list_->GetItem({1, row}) : nullptr;
    if (!f(*payload, *label, value)) break;
  }
  list_->SetCurrentColumn(current);
}

void menu_t::reset_item_effect_colours()
{
  // The revision rises only when the colour really changes, so items that are already black keep
  // theirs. The menu's own item_effect_colour_ is untouched and still applies to rows added later.
  auto reset = [](CMenu2Item& item) {
    if (item.shadow_color == 0xFF000000u) return;
    item.shadow_color = 0xFF000000u;
    ++item.revision;
  };
  const bool headers = list_->HasColumnHeader();
  for (menu2::CMenu2Column& column : list_->columns) {
    for (CMenu2Item& item : column.items) reset(item);
    if (headers) reset(column.header);
  }
  for (CMenu2Item& item : list_->fixed_items) reset(item);
}

int32_t menu_t::item_count() const { return list_->GetItemCount(); }

float menu_t::pending_scroll() const
{
  // NaN marks the absence of a request, since 0 is a scroll position that can be asked for.
  return std::isnan(pending_scroll_) ? list_->scroll_requested.y : pending_scroll_;
}

int32_t menu_t::cursor_row_in_view()
{
  int32_t row = list_->GetCursor().row;
  // A waiting request counts as if it were already applied: with 10 rows, -1 gives row 9.
  if (pending_row_ != INT_MIN) row = pending_row_ < 0 ? item_count() + pending_row_ : pending_row_;
  const float pitch = list_->GetPitch().y;
  // With a pitch of 24 and a scroll of 48, two rows are above the view, so row 5 is reported as 3.
  // A pitch of 0 would divide by zero, so the plain row is returned then.
  return pitch > 0.0f ? row - int32_t(round_half_even(list_->GetScroll().y / pitch)) : row;
}

void menu_t::announce_cursor()
{
  // Reports the current cell as if the cursor had just arrived there. In two columns the
  // constructor's handler may move it to the value column as a result.
  if (list_->OnCursorMove) list_->OnCursorMove(*list_, list_->GetCursor());
}

void menu_t::prepare(const draw::draw_state_t& state)
{
  const draw::decomposition_t d = draw::decompose(state);
  // When the transform cannot be decomposed, the last good scale and translation stay in force and
  // no new layout is caused.
  if (d.ok && (d.scale.x != last_scale_.x || d.scale.y != last_scale_.y || d.scale.z != last_scale_.z ||
               d.translation.x != last_translation_.x || d.translation.y != last_translation_.y ||
               d.translation.z != last_translation_.z)) {
    last_scale_ = d.scale;
    last_translation_ = d.translation;
    prepared_geometry_ = geometry_revision - 1;
  }
  if (prepared_geometry_ != geometry_revision) {
    // Stored before the layout runs, so a revision raised from inside on_layout is still noticed
    // by the next prepare().
    prepared_geometry_ = geometry_revision;
    layout(state);
  }
  apply_pending();
}

void menu_t::layout(const draw::draw_state_t& state)
{
  // A font size of 20 at a vertical scale of 1.5 gives 30 pixels; the lower limit of 1 holds for
  // tiny scales.
  const int32_t p = std::max(1, int32_t(round_half_even(float(font_size_) * last_scale_.y)));
  if (p != pixel_size_) {
    pixel_size_ = p;
    if (!icon_name_.empty()) {
      const std::u16string path =
          stays_below(icon_name_)
              ? std::u16string(make_resource_path(resource_path_kinds, kBitmapKind, icon_name_.c_str()))
              : std::u16string();
      // A name refused by stays_below() has an empty path and ends up without an icon.
      icon_ = path.empty() ? nullptr : std::make_shared<D3DFont_UserIcon>(path.c_str(), icon_size_);
    }
    auto make_font = [this, p](int32_t kind) {
      std::shared_ptr<D3DFont> font = menu2::GetFont(menu2::SFontParam{p, kind, false, true, 0, 0});
      if (font) {
        font->flags = 0x10C00;
        if (icon_) font->icon = icon_;
      }
      return font;
    };
    list_->SetFont(make_font(8));
    if (two_columns_) value_font_ = make_font(1);
  }
  // Done at every layout, not just after making fonts, so that fonts received through take_fonts()
  // are covered too.
  for (D3DFont* font : {list_->GetFont().get(), value_font_.get()})
    if (font) font->flags &= ~(FONT_ROTATE_ESCAPE | 7);
  // Multiplied before dividing, and cut to whole pixels: 120 percent of 20 is 24, of 18 is 21.
  const int32_t pitch = spacing_ * p / 100;
  const int32_t rows = visible_rows_ < 0 ? item_count() : visible_rows_;
  if (visible_rows_ == 1) list_->SetScrollBarsShown(false);
  const bool headers = list_->HasColumnHeader();
  if (headers) {
    list_->fixed_width_setting = menu2::kAutoSize;
    list_->header_height_setting = float(pitch);
  }
  // A header takes the height of one more row: ten rows at a pitch of 24 need 240, or 264 with a
  // header.
  const float height = (headers ? float(pitch) : 0.0f) + float(rows * pitch);
  if (!std::isnan(requested_width_)) {
    const float w = round_half_even(requested_width_ * last_scale_.x);
    // Rounding down keeps two cells within the width: at 301 pixels each cell gets 150, while the
    // list itself is set to 301.
    list_->SetCellSize({std::floor(w / float(two_columns_ ? 2 : 1)), float(pitch)});
    list_->SetSize({w, height});
  } else if (two_columns_) {
    D3DFont* label_font = list_->GetFont().get();
    // An absent or empty text measures -1, not 0, so that row_width() adds the gap of half a text
    // height only between two real texts.
    auto text_width = [](D3DFont* font, const CMenu2Item* item) {
      return font && item && !item->text.empty() ? menu2::MeasureItemText(*font, *item) : -1;
    };
    auto row_width = [&](const CMenu2Item* label, const CMenu2Item* value) {
      const int32_t a = text_width(label_font, label), b = text_width(value_font_.get(), value);
      if (a >= 0 && b >= 0) return a + b + p / 2;
      return std::max({a, b, 0});
    };
    // Label and value are added row by row, not column by column. At 20 pixels, rows measuring 100
    // and 40, and 60 and 90, need 150 and 160, so the list is 160 wide; the widest label and
    // widest value together would have asked for 200.
    int32_t widest = 0;
    const int row_count = list_->GetRowNum();
    for (int row = 0; row < row_count; ++row)
      widest = std::max(widest, row_width(list_->FindItem({0, row}), list_->FindItem({1, row})));
    if (headers) widest = std::max(widest, row_width(&list_->columns[0].header, &list_->columns[1].header));
    list_->SetCellSize({std::floor(float(widest) / 2.0f), float(pitch)});
    list_->SetSize({float(widest), height});
  } else {
    list_->SetCellSize({list_->cell_size.x, float(pitch)});
    list_->SetSize({menu2::kAutoSize, height});
  }
  list_->AutoSize();
  // The hook runs after AutoSize() but before the size is read, so whatever it changes is included
  // in the alignment and in width_.
  if (on_layout) on_layout(*list_);
  const menu2::SFloat2 size = list_->GetSize();
  const D3DXVECTOR3 at = detail::transformed(state, position_.x, position_.y, false);
  float x = at.x, y = at.y;
  // The position names the centre at 0, the right edge at 1 and otherwise the left edge: for a
  // list 200 wide at x 640, the left side falls at 540, 440 or 640. Vertically, 1 and 2 both mean
  // the bottom edge.
  if (align_x_ == 0)
    x -= size.x / 2.0f;
  else if (align_x_ == 1)
    x -= size.x;
  if (align_y_ == 0)
    y -= size.y / 2.0f;
  else if (align_y_ == 1 || align_y_ == 2)
    y -= size.y;
  list_->SetPosition({round_half_even(x), round_half_even(y)});
  // width_ is kept in units before the game area's scale: 301 pixels at 1.5 give 201, rounded up.
  // A scale that is not positive counts as 1, which avoids a division by zero.
  const double scale = main_window::game_area.scale > 0.0 ? main_window::game_area.scale : 1.0;
  width_ = float(std::ceil(size.x / scale));
}

void menu_t::apply_pending()
{
  if (!std::isnan(pending_scroll_)) {
    // The scroll goes before the cursor, so that with both waiting the visibility step below
    // starts from the requested scroll and adjusts it only for the new cursor.
    list_->SetScroll(0.0f, round_half_even(pending_scroll_));
    if (view_mode_ == 0) view_mode_ = 1;
    pending_scroll_ = std::nanf("");
  }
  if (pending_row_ != INT_MIN) {
    int row = pending_row_ < 0 ? item_count() + pending_row_ : pending_row_;
    int column = two_columns_ ? 1 : 0;
    // The hook takes over the move entirely; the list's cursor is not updated here when one is
    // set.
    if (on_cursor_request)
      on_cursor_request(*list_, column, row);
    else
      list_->UpdateCursor(column, row, true);
    if (view_mode_ == 0) view_mode_ = 1;
    // Cleared after the hook has run, so a row requested from inside the hook is dropped. input()
    // also watches this value to learn that the cursor has been placed.
    pending_row_ = INT_MIN;
  }
  if (view_mode_ == 1)
    list_->EnsureVisible(list_->GetCursor());
  else if (view_mode_ == 2)
    list_->EnsureVisibleWithMargin(list_->GetCursor(), 0.25f);
  view_mode_ = 0;
  if (!first_layout_) return;
  first_layout_ = false;
  const int last = list_->GetColumnNum() - 1;
  if (two_columns_ && last > 0 && list_->GetCursor().column != last) {
    int column = last, row = list_->GetCursor().row;
    if (on_cursor_request)
      on_cursor_request(*list_, column, row);
    else
      list_->UpdateCursor(column, row, true);
  }
  // The constructor left this at 0. It is raised once, after the first layout has given the list
  // its size and position.
  list_->pointer_request = 1;
  list_->pointer_request_by_key = false;
  menu2::GetRootWidgets().input.pointer_countdown = 2;
}

void menu_t::draw(const draw::draw_state_t&)
{
  list_->shown = true;
  // With a live token the list must stay shown for the root pass. Otherwise it is drawn here at
  // once, under a state guard, and hidden again.
  if (!open_token().expired()) return;
  {
    CDrawStateGuard guard(false);
    list_->drawn_frame = menu2::GetRootWidgets().draw_frame;
    list_->Draw(false);
  }
  list_->shown = false;
}

void menu_t::draw_item(const CMenu2Item::SDrawParam& cell) const
{
  const CMenu2Item& item = *cell.item;
  D3DFont* font = cell.font;
  if (!font) return;
  // The clamp keeps an unexpected state within the item's three colours.
  const uint32_t colour = item.colors[std::clamp(cell.state, 0, 2)];
  const bool fixed_or_header = cell.row < 0 || cell.column < 0;
  // Other cells draw with the same font object, so flags removed for a header or fixed item are
  // put back at the end, except the low three bits, which layout() clears as well.
  const int32_t saved = font->flags;
  if (fixed_or_header) font->flags &= ~(0x800 | 7);
  if (two_columns_ && cell.column == 1) {
    if (value_font_ && !draw_value_columns(cell, colour)) {
      const uint32_t text_flags = item.flags & menu2::kTextPlacement;
      CMenu2Item::STextCache* cache = nullptr;
      // The cache stays with the item, so a later draw can find it again; text whose placement is
      // exactly kTextTop goes without one.
      if (text_flags != menu2::kTextTop) {
        if (!item.text_cache) item.text_cache = std::make_unique<CMenu2Item::STextCache>();
        cache = item.text_cache.get();
      }
      CMenu2Item::LayoutText(cell, *value_font_, colour, item.shadow_color, nullptr, item.text.c_str(),
                             int32_t(item.text.size()), text_flags, cache);
    }
  } else if (cell.column == 0 && (item.flags & kBacktickFlag)) {
    // Pieces after each grave accent start with the separator.
    std::size_t begin = 0;
    bool first = true;
    // For "a`b" the pieces are "a" and the separator plus "b"; begin then reaches 4, past the
    // length of 3, and the loop ends. All pieces are drawn with the same cell.
    while (begin <= item.text.size()) {
      const std::size_t end = std::min(item.text.find(u'`', begin), item.text.size());
      const std::u16string piece =
          first ? item.text.substr(begin, end - begin) : separator_ + item.text.substr(begin, end - begin);
      // Only an empty piece at the very end is skipped, as after a closing accent. An empty one in
      // the middle still draws its separator.
      if (first || end > begin || end < item.text.size())
        CMenu2Item::DrawItemText(cell, *font, colour, item.shadow_color, nullptr, piece.c_str(), int32_t(piece.size()));
      first = false;
      begin = end + 1;
    }
  } else {
    CMenu2Item::DrawItemText(cell, *font, colour, item.shadow_color, nullptr, item.text.c_str(),
                             int32_t(item.text.size()));
  }
  if (fixed_or_header) font->flags = saved & ~7;
}

bool menu_t::draw_value_columns(const CMenu2Item::SDrawParam& cell, uint32_t colour) const
{
  if (value_columns_ < 2) return false;
  const CMenu2Item& item = *cell.item;
  // A single space between two letters joins words into one phrase ("Not
  // met yet" stands for a whole row of numbers); numbers and runs of spaces
  // part the columns.
  const std::u16string_view text = item.text;
  auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  // Only digits and spaces are told apart from the rest, so "- -" is also joined into one word. A
  // space at either end of the text never joins.
  auto joins = [&](std::size_t space) {
    return space > 0 && space + 1 < text.size() && text[space - 1] != u' ' && text[space + 1] != u' ' &&
           !digit(text[space - 1]) && !digit(text[space + 1]);
  };
  // "12 Not met 3.5" splits into "12", "Not met" and "3.5", which suits three columns.
  std::vector<std::u16string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t begin = text.find_first_not_of(u' ', at);
    if (begin == std::u16string_view::npos) break;
    std::size_t end = std::min(text.find(u' ', begin), text.size());
    while (end < text.size() && joins(end)) end = std::min(text.find(u' ', end + 1), text.size());
    words.push_back(text.substr(begin, end - begin));
    at = end;
  }
  // Any other number of words makes draw_item() draw the text whole.
  if (int32_t(words.size()) != value_columns_) return false;
  const float field = cell.w / float(value_columns_);
  for (std::size_t i = 0; i < words.size(); ++i) {
    CMenu2Item::SDrawParam part = cell;
    // In a cell 120 wide with three columns, the second word gets the stretch from 40 to 80 and
    // ends at its right side.
    part.x = cell.x + field * float(i);
    part.w = field;
    // The item's own cache belongs to its whole text, so each word uses a temporary one. The words
    // are views without a terminator, which is why their length is passed along.
    CMenu2Item::STextCache cache;
    CMenu2Item::LayoutText(part, *value_font_, colour, item.shadow_color, nullptr, words[i].data(),
                           int32_t(words[i].size()),
                           (item.flags & menu2::kTextPlacement & ~menu2::kTextCentre) | menu2::kTextRight, &cache);
  }
  return true;
}

void menu_t::process_decisions(const inputter::state_t& state)
{
  // With nobody to receive them, decisions are thrown away so that they do not pile up or reach a
  // callback set later.
  if (!on_decide && !on_cancel) {
    decisions_.clear();
    return;
  }
  while (!decisions_.empty()) {
    // Copied and removed before the call, so the callback may cause further decisions, which this
    // same loop then handles.
    const decision_t d = decisions_.front();
    decisions_.pop_front();
    // The callback is given the label in column 0, even when the decision was made on the value
    // column.
    CMenu2Item* item = d.row >= 0 ? list_->GetItem({0, d.row}) : nullptr;
    const any::CAny* payload = payload_of(item);
    const decide_fn& call = d.decide ? on_decide : on_cancel;
    if (call) call(state, item, payload, d.by_pointer);
  }
}

void menu_t::input(inputter::state_t& state)
{
  // Input already taken elsewhere empties both queues, so old key presses do not fire once the
  // menu is accepted again. Scheduled actions are kept.
  if (!state.accept) {
    actions_.clear();
    decisions_.clear();
    return;
  }
  if (!actions_.empty()) {
    reset_buttons();
    bool handled = !decisions_.empty();
    // Decisions already waiting are delivered before the first action can move the cursor or
    // change the list.
    process_decisions(state);
    while (!actions_.empty()) {
      action_t a = actions_.front();
      actions_.pop_front();
      const Input_ID raw = a.raw == Input_ID::None ? a.id : a.raw;
      Input_ID id = raw;
      // A true answer only marks the input as used; the list still executes the action afterwards.
      if (on_input && on_input(state, *list_, id, a.repeat, a.by_pointer)) handled = true;
      // In a two-column menu Right arrives with id PageDown. If the filter leaves Right alone or
      // sets None, PageDown runs; if it sets Decide, Decide runs.
      if (id == Input_ID::None || id == raw) id = a.id;
      if (list_->ExecInput(id, a.repeat, a.by_pointer)) handled = true;
      if (!decisions_.empty()) handled = true;
      process_decisions(state);
    }
    if (handled) state.accept = false;
    return;
  }
  if (!scheduled_.empty()) {
    reset_buttons();
    // A scheduled action advances one step per call. For queue_decide_first() the first call
    // requests row 0, prepare() then places the cursor, the next call queues Decide and the one
    // after executes it. queue_cancel() carries no row and skips the first step.
    action_t& front = scheduled_.front();
    if (front.row != INT_MIN) {
      pending_row_ = front.row;
      front.row = INT_MIN;
      return;
    }
    if (pending_row_ == INT_MIN) {
      actions_.push_back(front);
      scheduled_.pop_front();
    }
    return;
  }
  // The buttons are served only when no action is queued or scheduled.
  const std::weak_ptr<inputter::node_t> self = handle;
  auto fire = [](aux_button_t* b, const side_fn& side, const inputter::state_t& s, bool repeat) {
    if (side) side(s, nullptr, &b->payload, repeat, true);
  };
  if (aux_button_t* close = buttons_[close_slot].get())
    close->input(state, self, [this](const inputter::state_t& s, const any::CAny* payload, bool repeat) {
      // The close button shares on_cancel with the list but passes a null item and its own
      // payload; repeats are ignored.
      if (!repeat && on_cancel) on_cancel(s, nullptr, payload, true);
    });
  // The callbacks for both side buttons capture local variables by reference, so they must not be
  // kept beyond this call.
  if (aux_button_t* left = buttons_[left_slot].get())
    left->input(state, self, [&, left](const inputter::state_t& s, const any::CAny*, bool repeat) {
      fire(left, on_left, s, repeat);
    });
  if (aux_button_t* right = buttons_[right_slot].get())
    right->input(state, self, [&, right](const inputter::state_t& s, const any::CAny*, bool repeat) {
      fire(right, on_right, s, repeat);
    });
}

void menu_t::reset_buttons()
{
  for (auto& b : buttons_)
    if (b) b->reset();
}

void menu_t::draw_buttons() const
{
  for (int slot : {left_slot, right_slot, close_slot})
    if (aux_button_t* b = buttons_[std::size_t(slot)].get()) b->draw(*list_, font_size_);
}

const image_entry_t& menu_t::image(int32_t id)
{
  static const image_entry_t empty;
  // Id 0 stands for the entry loaded last, or for an empty one while nothing is loaded.
  if (id == 0) return images_.empty() ? empty : *images_.back();
  for (const auto& e : images_)
    if (e->id == id) return *e;
  // Each entry has its own allocation, so references handed out earlier stay valid when the vector
  // grows; add_button() holds three at once. An id without a record is stored too and is not
  // looked up again.
  auto entry = std::make_unique<image_entry_t>();
  entry->id = id;
  entry->record = find_image(id);
  if (entry->record) entry->texture = image_texture(*entry->record);
  images_.push_back(std::move(entry));
  return *images_.back();
}

void menu_t::add_close_button(any::CAny payload)
{
  add_button(close_slot, kCloseImages[0], kCloseImages[1], kCloseImages[2], nullptr, std::move(payload), nullptr,
             std::make_unique<close_traits_t>());
}

void menu_t::clear_buttons()
{
  for (auto& b : buttons_) b.reset();
}

std::shared_ptr<menu_t::storage_t> menu_t::add_button(button_slot slot, int32_t idle, int32_t hover, int32_t pressed,
                                                      const extra_rect_t* extra, any::CAny payload,
                                                      inputter::container_t* inputters,
                                                      std::unique_ptr<traits_t> traits)
{
  // Braces are evaluated left to right, so a hover id of 0 directly after a newly loaded idle
  // image uses that image.
  const image_entry_t* entries[3] = {&image(idle), &image(hover), &image(pressed)};
  // Fetched before the traits move into the button, after which this pointer is empty.
  std::shared_ptr<storage_t> storage = traits->storage();
  auto button = std::make_unique<aux_button_t>(std::move(traits), std::move(payload), entries, extra);
  const int32_t value = button->traits->value();
  // -1 means the traits hold no state to restore, so they are reset. Any other value becomes the
  // button's state, and 2 or 3 also gives this menu the focus when a container was passed.
  if (value != -1) {
    button->state = value;
    if ((value == 2 || value == 3) && inputters) inputters->focus = handle;
  } else {
    button->traits->reset();
  }
  buttons_[std::size_t(slot)] = std::move(button);
  return storage;
}

}  // namespace tobiro::widget::menu
