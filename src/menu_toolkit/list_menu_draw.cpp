/*
 * Draws the menu and opens help balloons. Draw runs the pre-draw hook, brings sizes and
 * decorations up to date, and draws the frame, bars and arrows, then the cells and the post-draw
 * hook. DrawCells draws the cursor first so that items lie over it, then passes each visible cell,
 * fixed item and header to OnDrawItem under its own clip rectangle. Render states are changed
 * through guards, so they last only for their scope.
 */
#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "menu_toolkit/list_menu.h"

namespace menu2 {

namespace {

// Puts render target 0 back as it was, whatever a callback set.
class CRenderTargetKeeper {
 public:
  CRenderTargetKeeper()
  {
    // GetRenderTarget adds a reference, which the destructor releases. Without a device or on
    // failure the pointer stays null and nothing is restored.
    if (IDirect3DDevice9Ex* dev = d3d_device()) dev->GetRenderTarget(0, &target_);
  }
  ~CRenderTargetKeeper()
  {
    if (!target_) return;
    if (IDirect3DDevice9Ex* dev = d3d_device()) dev->SetRenderTarget(0, target_);
    target_->Release();
  }
  // A copy would release the same surface twice.
  CRenderTargetKeeper(const CRenderTargetKeeper&) = delete;
  CRenderTargetKeeper& operator=(const CRenderTargetKeeper&) = delete;

 private:
  IDirect3DSurface9* target_ = nullptr;
};

void DrawDecoration(CAppearance& appearance, SAppearanceParam& placement)
{
  if (appearance.dirty) appearance.Build();
  appearance.Draw(placement);
}

}  // namespace

void CMenu2::Draw(bool frame_only)
{
  // Keeps the menu alive if a hook drops the last outside reference. A menu not owned by a
  // shared_ptr gives null here rather than an exception.
  auto keep = weak_from_this().lock();
  if (OnPreDraw) {
    // The inner scope puts the render target back before the early return and before any further
    // drawing.
    bool go_on;
    {
      CRenderTargetKeeper target;
      go_on = OnPreDraw(*this, frame_only);
    }
    if (!go_on) return;
  }
  // Automatic sizes must become real numbers before the decorations are laid out around them.
  AutoSize();
  UpdateDecorations();
  {
    CRenderStateGuard<D3DRS_ALPHAREF> alpha_ref(0x80);
    if (frame_shown && frame) {
      frame->skip_blur = frame_only;
      DrawDecoration(*frame, frame_placement);
    }
    if (scroll_bars_shown || arrow_buttons_shown) {
      // At scale 1 texels match pixels and point sampling keeps them sharp; other scales need
      // smoothing.
      CFilterGuard filter(decoration_scale == 1.0f ? D3DTEXF_POINT : D3DTEXF_LINEAR);
      if (vertical_bar_visible && scroll_bars[0].appearance)
        DrawDecoration(*scroll_bars[0].appearance, scroll_bars[0].placement);
      if (horizontal_bar_visible && scroll_bars[1].appearance)
        DrawDecoration(*scroll_bars[1].appearance, scroll_bars[1].placement);
      for (int i : {1, 3, 0, 2})
        if (button_visible[i] && buttons[i].appearance) DrawDecoration(*buttons[i].appearance, buttons[i].placement);
    }
  }
  // With frame_only or without a font the cells are left out, but OnPostDraw still runs.
  if (!frame_only && GetFont()) DrawCells();
  if (OnPostDraw) {
    CRenderTargetKeeper target;
    OnPostDraw(*this, frame_only);
  }
}

void CMenu2::DrawCells()
{
  CRenderTargetKeeper target;
  CClipGuard clip(&clip_cells);
  // The first two tests drop a cursor scrolled off to the left or above, the last two one beyond
  // the right or bottom edge.
  const bool cursor_visible = static_cast<unsigned>(first_visible.x) <= static_cast<unsigned>(cursor.column) &&
                              static_cast<unsigned>(first_visible.y) <= static_cast<unsigned>(cursor.row) &&
                              cursor_placement.x < last_visible_pixel.x && cursor_placement.y < last_visible_pixel.y;
  if (cursor_highlighted && cursor_visible) {
    // The bit stays set while the cursor is out of view, so its size is computed when it is next
    // drawn.
    if (Marked(kDirtyCursorSize)) {
      flags &= ~kDirtyCursorSize;
      if (cursor_appearance) {
        cursor_size =
            cursor_appearance->full_row ? SFloat2{last_visible_pixel.x - first_visible_origin.x, pitch.y} : pitch;
        cursor_appearance->SetSize(cursor_size.x, cursor_size.y);
      }
    }
    if (cursor_appearance) {
      if (cursor_appearance->dirty) cursor_appearance->Build();
      if (cursor_appearance->full_row) {
        // Works on a copy, since the highlight starts at the first visible column while
        // cursor_placement must keep the cursor's own column. The cached transform belongs to the
        // old x and is dropped.
        SAppearanceParam row = cursor_placement;
        row.x = first_visible_origin.x;
        row.transform = nullptr;
        cursor_appearance->Draw(row);
      } else {
        cursor_appearance->Draw(cursor_placement);
      }
    }
  }
  if (!OnDrawItem) return;
  // 0 is focused, 1 is in the active group without focus, 2 is outside the active group.
  const std::int32_t state = !IsInActiveGroup() ? 2 : focused ? 0 : 1;
  CRenderStateGuard<D3DRS_ZWRITEENABLE> z_write;
  CRenderStateGuard<D3DRS_ALPHATESTENABLE> alpha_test(TRUE);
  CRenderStateGuard<D3DRS_ALPHAFUNC> alpha_func(D3DCMP_GREATER);
  CRenderStateGuard<D3DRS_ALPHAREF> alpha_ref(0);
  D3DFont* f = font.get();
  float cx = first_visible_origin.x;
  // Stops at the last column or at the right edge, whichever comes first. The row loop below uses
  // each column's own length.
  for (int c = first_visible.x; c < GetColumnNum() && cx < last_visible_pixel.x; ++c, cx += pitch.x) {
    const std::deque<CMenu2Item>& items = columns[c].items;
    float cy = first_visible_origin.y;
    for (int r = first_visible.y; r < static_cast<int>(items.size()) && cy < last_visible_pixel.y; ++r, cy += pitch.y)
      OnDrawItem(*this, CMenu2Item::SDrawParam{f, &items[r], state, c, r, cx, cy, pitch.x, pitch.y, &clip});
  }
  const float f_width = size.x - view_size.x, header_height = size.y - view_size.y;
  // Fixed items begin at the same first row as the cells, which keeps them level with their rows.
  if (f_width != 0.0f && pitch.x > 0.0f && static_cast<int>(fixed_items.size()) > first_visible.y) {
    clip.SetRect(&clip_fixed);
    float cy = fixed_origin.y;
    for (int r = first_visible.y; r < static_cast<int>(fixed_items.size()) && cy < last_visible_pixel.y;
         ++r, cy += pitch.y)
      OnDrawItem(*this,
                 CMenu2Item::SDrawParam{f, &fixed_items[r], state, -1, r, fixed_origin.x, cy, f_width, pitch.y, &clip});
  }
  if (header_height != 0.0f && pitch.y > 0.0f) {
    // Headers follow the sideways scroll but keep their y. They are passed with row -1, as fixed
    // items are with column -1.
    clip.SetRect(&clip_header);
    float hx = header_origin.x;
    for (int c = first_visible.x; c < GetColumnNum() && hx < last_visible_pixel.x; ++c, hx += pitch.x)
      OnDrawItem(*this, CMenu2Item::SDrawParam{f, &columns[c].header, state, c, -1, hx, header_origin.y, pitch.x,
                                               header_height, &clip});
  }
}

void CMenu2::UpdateBalloon(Cell cell)
{
  // The same cell returns early, so repeated calls do not reopen its balloon.
  if (!OnBalloon || cell == balloon.cell) return;
  balloon.cell = cell;
  balloon.Close();
  // Hit codes have negative columns too, so leaving the cells just closes the balloon.
  if (cell.column < 0) return;
  const CMenu2Item* item = GetItem(cell);
  // The cell is already remembered, so one without an item is not looked up again until the cell
  // changes.
  if (!item) return;
  const SFloatRect r = GetCellRect(cell);
  const std::int32_t state = !IsInActiveGroup() ? 2 : focused ? 0 : 1;
  balloon.id =
      OnBalloon(*this, CMenu2Item::SBalloonParam{item, state, r.left, r.top, r.right - r.left, r.bottom - r.top});
}

}  // namespace menu2
