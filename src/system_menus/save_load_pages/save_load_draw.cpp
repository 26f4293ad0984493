// What the save and load pages draw themselves: the slot cells, the grid's
// caption, the page title and the bin, and the dragged slot.
#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/menu_item.h"
#include "menu_toolkit/widgets.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "system_menus/save_load_pages/save_load_menu.h"
#include "system_menus/save_load_pages/save_load_texts.h"

namespace {

constexpr uint32_t kDraggedBackdrop = 0xA0000000, kTargetBackdrop = 0xA0FF0000, kSourceBackdrop = 0x64C0FF00;
constexpr uint32_t kDisabledText = 0xFF7F7F7F, kDisabledOutline = 0xFF303030, kBlackOutline = 0xFF000000;
// Indexed by text line, like kLineOutlined, a slot's lines, fonts_ and the positions in draw_slot;
// a change of order must be made in all of them.
constexpr uint32_t kLineColours[5] = {0xFFFFFFFF, 0xFFC0FFC0, 0xFFFFFFFF, 0xFFFFFF80, 0xFFFFFF80};
constexpr bool kLineOutlined[5] = {true, true, true, false, true};
constexpr uint32_t kCaptionColour = 0xFFC8FFFF;
constexpr uint32_t kSaveLines = 0xFF72869E, kLoadLines = 0xFF9B7979;

// Draws the text once for a null ring, else at the ring's offsets. Empty text or a font without
// shared data draws nothing.
void draw_text(D3DFont& font, float x, float y, const std::u16string& text, uint32_t colour,
               const D3DFont::offset_t* ring, int ring_size)
{
  if (text.empty() || !font.shared) return;
  font.colour = colour;
  // Draw gets a pointer to this field and may change it, so each pass starts again from 0.
  font.pending_colour = 0;
  D3DFont::Draw(font.shared.get(), x, y, ring, ring_size, text.data(), text.data() + text.size(), font.scale, nullptr,
                font.flags, font.colour, &font.pending_colour, &font.current_colour, &font.icon);
}

// The outline first, two pixels out in four directions and one pixel out in
// eight, then the text; none when the outline colour is 0.
void draw_outlined(D3DFont& font, float x, float y, const std::u16string& text, uint32_t colour, uint32_t outline)
{
  static const D3DFont::offset_t kFar[4] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  static const D3DFont::offset_t kNear[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  if (outline != 0) {
    draw_text(font, x, y, text, outline, kFar, 4);
    draw_text(font, x, y, text, outline, kNear, 8);
  }
  draw_text(font, x, y, text, colour, nullptr, 0);
}

void fill(float left, float top, float right, float bottom, uint32_t colour)
{
  const RECT r{LONG(left), LONG(top), LONG(right), LONG(bottom)};
  D3D_ColorFill(&r, colour);
}

// The far corner is truncated after the addition, so images that share an edge also share its
// pixel; x 10.6 with width 10.6 covers 10 to 21.
void draw_image(D3DTexture* texture, float x, float y, float w, float h, uint32_t colour)
{
  if (!texture) return;
  const RECT dest{LONG(x), LONG(y), LONG(x + w), LONG(y + h)};
  texture->DrawRect(&dest, nullptr, colour, 0.0f);
}

}  // namespace

// Draws one cell of the current page at any position, which lets draw_overlay reuse it for the
// dragged slot.
void save_load_menu_t::draw_slot(const menu2::CMenu2&, int column, int row, float x, float y, float w, float h,
                                 int) const
{
  if (column < 0 || row < 0) return;
  // Slots run down a column before going on to the next: with 5 rows, column 2 and row 1 would be
  // the 11th slot after the page's first.
  const int slot = current_page_ * kSlotsPerPage + column * kRows + row;
  const slot_item_t* shown = item(slot);
  if (!shown || slot >= kSlotCount) return;
  const bool dragged = drag_.started && slot == drag_.slot;
  // The target colour wins when a slot is both target and source.
  if (slot == target_)
    fill(x, y, x + w, y + h, kTargetBackdrop);
  else if (slot == source_ || slot == chosen_slot_)
    fill(x, y, x + w, y + h, kSourceBackdrop);

  const float u = static_cast<float>(layout_.unit);
  const float tw = float(layout_.thumb_width), th = float(layout_.thumb_height);
  // The space above and below the picture is used at its right as well: a cell 100 high with a
  // picture of 90 leaves 5 on each of these sides.
  const float margin = (h - th) / 2;
  const float tx = x + w - tw - margin, ty = y + margin;
  D3DTexture* picture = shown->thumbnail ? shown->thumbnail.get() : image_empty_.get();
  uint32_t tint = 0xFFFFFFFF;
  if (!shown->enabled) tint = 0xFF666666;
  // Only the alpha is replaced, so a disabled slot stays darkened while dragged: 0xFF666666
  // becomes 0x80666666.
  if (dragged) tint = (tint & 0x00FFFFFF) | 0x80000000;
  {
    // The enclosing braces end the guard right after the picture, so its filter setting does not
    // reach the texts and the badge.
    const bool mip = settings::MipMap != 0 && !shown->no_mip;
    CSamplerStateGuard<D3DSAMP_MIPFILTER> mip_filter(mip ? D3DTEXF_LINEAR : D3DTEXF_NONE);
    draw_image(picture, tx, ty, tw, th, tint);
  }

  const float positions[5][2] = {{x + 6 * u, y + 4 * u},
                                 {x + 36 * u, y + 6 * u},
                                 {x + 12 * u, y + h * 0.5f - 8 * u},
                                 {0, y + h - 18 * u},
                                 {x + 6 * u, y + h - 20 * u}};
  for (int line = 0; line < 5; ++line) {
    const std::u16string& text = shown->lines[size_t(line)];
    D3DFont* font = fonts_[size_t(line)].get();
    if (text.empty() || !font) continue;
    float lx = positions[line][0];
    // Right-aligned, ending 6 units before the picture: tx 300, unit 2 and width 80 give 300 - 12
    // - 80 = 208.
    if (line == 3) lx = tx - 6 * u - float(TextWidth(*font, text));
    const uint32_t colour = shown->enabled ? kLineColours[line] : kDisabledText;
    const uint32_t outline = shown->enabled ? (kLineOutlined[line] ? kBlackOutline : 0) : kDisabledOutline;
    draw_outlined(*font, lx, positions[line][1], text, colour, outline);
  }
  // The choice yields a temporary shared_ptr, which the const reference keeps alive to the end of
  // the method.
  const std::shared_ptr<D3DTexture>& badge =
      shown->kind == 4 ? image_quick_ : (shown->kind == 5 ? image_new_ : nullptr);
  // The badge keeps its own pixel size; only its distance from the left and bottom edges scales
  // with the unit.
  if (badge)
    draw_image(badge.get(), x + 6 * u, y + h - float(badge->height) - 4 * u, float(badge->width), float(badge->height),
               0xFFFFFFFF);
}

// Read by grid_frame when a frame is made, so a later change of mode_ does not recolour existing
// frames.
std::uint32_t save_load_menu_t::line_colour() const { return mode_ ? kSaveLines : kLoadLines; }

// Runs after the tab row has been drawn, from its OnPostDraw. The order matters: the dragged slot
// comes last so that it covers everything else drawn here.
void save_load_menu_t::draw_overlay() const
{
  const float u = static_cast<float>(layout_.unit);
  const float tab_y = float(layout_.tab_y), tab_h = float(layout_.tab_height);
  const float current_x = float(layout_.tab_x + current_page_ * layout_.tab_width);
  fill(current_x, tab_y, current_x + float(layout_.tab_width), tab_y + tab_h, 0x6400FFA0);
  if (D3DFont* label = fonts_[0].get())
    draw_outlined(*label, float(layout_.grid_x) + 4 * u, tab_y + 2 * u, SaveLoadText(28), 0xFFFFFFFF, kBlackOutline);
  // Marks the tab of the page that holds the source slot, which shows where it is even while
  // another page is open.
  if (source_ >= 0) {
    const float sx = float(layout_.tab_x + (source_ / kSlotsPerPage) * layout_.tab_width);
    fill(sx, tab_y, sx + float(layout_.tab_width), tab_y + tab_h, kSourceBackdrop);
  }
  if (image_title_) {
    const float left_room = float(layout_.grid_x - main_window::game_area.rect.left);
    // Centred in the room between the game area and the grid: 200 pixels of room and a title of
    // 120 leave 40 on each side.
    draw_image(image_title_.get(),
               float(main_window::game_area.rect.left) + (left_room - float(image_title_->width)) / 2,
               float(main_window::game_area.rect.top) + 16 * u, float(image_title_->width), float(image_title_->height),
               0xFFFFFFFF);
  }
  // Stretched to bin_rect_, the same rectangle that pointer_on_bin tests.
  if (image_bin_)
    draw_image(image_bin_.get(), float(bin_rect_.left), float(bin_rect_.top), float(bin_rect_.right - bin_rect_.left),
               float(bin_rect_.bottom - bin_rect_.top), 0xFFFFFFFF);
  if (D3DFont* font = fonts_[5].get(); font && !caption_.empty()) {
    // Centred on 55 percent of the screen width: at 1280 the centre is 704, so a caption 200 wide
    // starts at 604.
    const float cx = float(main_window::screen_width) * 0.55f - float(TextWidth(*font, caption_)) / 2;
    // The gap above the tabs grows half as fast as the unit: 36 pixels at unit 1, 54 at 2 and 72
    // at 3, plus the font's row height.
    const float cy = tab_y - ((u - 1) / 2 + 1) * 36 - float(font->shared ? font->shared->row_height : 0);
    draw_outlined(*font, cx, cy, caption_, kCaptionColour, kBlackOutline);
  }
  if (drag_.started) {
    POINT p{0, 0};
    menu2::GetRootWidgets().read_pointer(&p);
    // The grab offset is the cell's corner minus the pointer when the drag began, so the slot
    // stays under the pointer where it was gripped.
    const float x = float(p.x) + drag_.grab_x, y = float(p.y) + drag_.grab_y;
    fill(x, y, x + float(layout_.cell_width), y + float(layout_.cell_height), kDraggedBackdrop);
    draw_slot(tab_row(), (drag_.slot % kSlotsPerPage) / kRows, drag_.slot % kRows, x, y, float(layout_.cell_width),
              float(layout_.cell_height), 0);
  }
}
