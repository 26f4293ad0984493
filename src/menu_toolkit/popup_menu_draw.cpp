// Drawing the pop-ups: frame, scroll decorations, highlight and rows of
// each, and the depth order that keeps the active one in front.
#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/highlight_pulse.h"
#include "menu_toolkit/popup_menu.h"
#include "menu_toolkit/popup_menu_shared.h"
#include "menu_toolkit/render_state_scope.h"
#include "shell/main_window.h"
#include "shell/pointer_glide.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::int32_t scaled(float k, std::int32_t v)
{
  return static_cast<std::int32_t>(std::trunc(k * static_cast<float>(v)));
}

void draw_piece(D3DTexture* t, RECT dest, RECT src, D3DCOLOR colour)
{
  if (t) t->DrawRect(&dest, &src, colour, 0.0f);
}

}  // namespace

void CMenu::DrawFrame(int kEW, int kEH, int kCW, int kCH, float k)
{
  const menu2::SMainFrame& m = *PopupShared().metrics;
  const std::int32_t w = client_rect.right - client_rect.left, h = client_rect.bottom - client_rect.top;
  const std::int32_t left = client_rect.left - kEW, top = client_rect.top - kEH;
  CSamplerStateGuard<D3DSAMP_ADDRESSU> wrap_u(D3DTADDRESS_WRAP);
  CSamplerStateGuard<D3DSAMP_ADDRESSV> wrap_v(D3DTADDRESS_WRAP);
  if (!(flags & kNoBackground)) {
    const RECT dest{left + scaled(k, m.inset_left), top + scaled(k, m.inset_top),
                    left + w + 2 * kEW - scaled(k, m.inset_right), top + h + 2 * kEH - scaled(k, m.inset_bottom)};
    if (flags & kBlur) {
      menu2::draw_bokeh(blur, dest, static_cast<float>(colour >> 24) / 255.0f);
      flags |= kBlurActive;
    } else if (flags & kBlurActive) {
      flags &= ~kBlurActive;
      blur.reset();
    }
    draw_piece(
        images[0], dest,
        RECT{m.inset_left, m.inset_top, w + 2 * edge_width - m.inset_right, h + 2 * edge_height - m.inset_bottom},
        colour);
  }
  if (flags & kNoBorder) return;
  if (D3DTexture* c = images[3]; c && corner_width != 0 && corner_height != 0) {
    const auto iw = static_cast<std::int32_t>(c->image_width), ih = static_cast<std::int32_t>(c->image_height);
    const std::int32_t right = client_rect.right + kEW - kCW, bottom = client_rect.bottom + kEH - kCH;
    draw_piece(c, RECT{left, top, left + kCW, top + kCH}, RECT{0, 0, corner_width, corner_height}, colour);
    draw_piece(c, RECT{right, top, right + kCW, top + kCH}, RECT{iw - corner_width, 0, iw, corner_height}, colour);
    draw_piece(c, RECT{left, bottom, left + kCW, bottom + kCH}, RECT{0, ih - corner_height, corner_width, ih}, colour);
    draw_piece(c, RECT{right, bottom, right + kCW, bottom + kCH}, RECT{iw - corner_width, ih - corner_height, iw, ih},
               colour);
  }
  if (D3DTexture* e = images[1]; e && edge_width != 0) {
    const auto iw = static_cast<std::int32_t>(e->image_width);
    const std::int32_t length = edge_height == 0 ? h - 2 * corner_height : h;
    const std::int32_t y0 = top + kCH;
    draw_piece(e, RECT{left, y0, left + kEW, y0 + h}, RECT{0, 0, edge_width, length}, colour);
    const std::int32_t rx = left + w + kCW;
    draw_piece(e, RECT{rx, y0, rx + kEW, y0 + h}, RECT{iw - edge_width, 0, iw, length}, colour);
  }
  if (D3DTexture* e = images[2]; e && edge_height != 0) {
    const auto ih = static_cast<std::int32_t>(e->image_height);
    const std::int32_t length = edge_width == 0 ? w - 2 * corner_width : w;
    const std::int32_t x0 = left + kCW;
    draw_piece(e, RECT{x0, top, x0 + w, top + kEH}, RECT{0, 0, length, edge_height}, colour);
    const std::int32_t by = top + h + kCH;
    draw_piece(e, RECT{x0, by, x0 + w, by + kEH}, RECT{0, ih - edge_height, length, ih}, colour);
  }
}

void CMenu::DrawScrollDecorations(float k)
{
  up_area = down_area = thumb_area = RECT{};
  D3DTexture* t = images[4];
  if (!t || GetItemCount() <= 1) return;
  const menu2::SMainFrame& m = *PopupShared().metrics;
  const auto cw = static_cast<std::int32_t>(t->image_width / 2), ch = static_cast<std::int32_t>(t->image_height / 2);
  const std::int32_t kcw = scaled(k, cw), kch = scaled(k, ch);
  const std::int32_t left = client_rect.left, top = client_rect.top;
  const std::int32_t w = client_rect.right - left, h = client_rect.bottom - top;
  const auto rounded = [k](std::int32_t v) { return static_cast<std::int32_t>(std::trunc(k * float(v) + 0.5f)); };
  if (!(flags & (kSuspended | kNoThumb | kDisplayOnly)) && h < content_height) {
    const std::int32_t th = ThumbHeight();
    const std::int32_t tx = left + w + rounded(m.scroll_across);
    const std::int32_t ty = top + rounded(m.scroll_along) +
                            static_cast<std::int32_t>(std::int64_t(h - th) * scroll / std::max(content_height - h, 1));
    if (th > 0) draw_piece(t, RECT{tx, ty, tx + kcw, ty + th}, RECT{cw, 1, 2 * cw, ch - 1}, 0xFFFFFFFF);
    draw_piece(t, RECT{tx, ty - kch / 2, tx + kcw, ty}, RECT{0, 0, cw, ch / 2}, 0xFFFFFFFF);
    draw_piece(t, RECT{tx, ty + th, tx + kcw, ty + th + kch / 2}, RECT{0, ch / 2, cw, ch}, 0xFFFFFFFF);
    thumb_area = RECT{tx, ty - kch / 2, tx + kcw, ty + th + kch / 2};
  }
  if (flags & (kSuspended | kNoArrows | kDisplayOnly)) return;
  if (scroll + h < content_height && selection < GetItemCount() - 1) {
    const std::int32_t ax = left + scaled(k, m.down_x) + w / 2 - kcw / 2 + down_offset.x;
    const std::int32_t ay = top + scaled(k, m.down_y) + down_offset.y + h;
    down_area = RECT{ax, ay, ax + kcw, ay + kch};
    draw_piece(t, down_area, RECT{0, ch, cw, 2 * ch}, colour);
  }
  if (scroll > 0 && selection > 0) {
    const std::int32_t ax = left + scaled(k, m.up_x) + w / 2 - kcw / 2 + up_offset.x;
    const std::int32_t ay = top + scaled(k, m.up_y) + up_offset.y - kch;
    up_area = RECT{ax, ay, ax + kcw, ay + kch};
    draw_piece(t, up_area, RECT{cw, ch, 2 * cw, 2 * ch}, colour);
  }
}

void CMenu::PlacePointer(const RECT& row)
{
  const std::int32_t centre = (row.top + row.bottom) / 2;
  if ((flags & (kFollowKeys | kMovedByKeys)) && PopupShared().mouse_area == 0) {
    warp_pointer(POINT{row.right - 1, centre});
    flags &= ~kMovedByKeys;
    PointerGlide().target_x = PointerGlide().target_y = -1;
  } else {
    POINT p{(row.left + row.right) / 2, centre};
    read_pointer(&p);
    PointerGlide().target_x = std::clamp<std::int32_t>(p.x, row.left + 8, std::max(row.left + 8, row.right - 8));
    PointerGlide().target_y = centre;
  }
  PointerGlide().position_x = PointerGlide().position_y = -1.0;
  PointerGlide().foreign_moves = 0;
}

void CMenu::DrawRows()
{
  popup_shared_t& s = PopupShared();
  const std::uint64_t serial = serial_;
  const std::int32_t w = client_rect.right - client_rect.left;
  const std::int32_t first_top = client_rect.top - ((flags & kSmoothScroll) ? scroll : scroll / pitch * pitch);
  CClipGuard clip(&client_rect);
  for (int i = 0; i < GetItemCount(); ++i) {
    const std::int32_t top = first_top + i * pitch, bottom = top + pitch;
    if (bottom <= client_rect.top) continue;
    if (top >= client_rect.bottom) break;
    const RECT row{client_rect.left, std::max<LONG>(top, client_rect.top), client_rect.right,
                   std::min<LONG>(bottom, client_rect.bottom)};
    SItem& item = *items[static_cast<std::size_t>(i)];
    if (i == selection && s.active == this && !(flags & (kDisplayOnly | kSuspended)) &&
        !(item.flags & kItemNoHighlight)) {
      {
        CRenderStateGuard<D3DRS_ZENABLE> z(FALSE);
        CRenderStateGuard<D3DRS_ZWRITEENABLE> z_write;
        CRenderStateGuard<D3DRS_ALPHATESTENABLE> alpha_test(FALSE);
        CRenderStateGuard<D3DRS_DESTBLEND> add(D3DBLEND_ONE);
        const auto pulse = static_cast<std::uint32_t>(std::trunc(menu2::HighlightPulse(s.hold) * 255.0));
        D3D_ColorFill(&row, (pulse << 24) | 0xA0u);
      }
      if (flags & kPointerPending) PlacePointer(row);
    }
    SRowText text{i, RECT{client_rect.left, top, client_rect.right, bottom}, &item};
    const int answer = Notify(kMsgRowText, reinterpret_cast<std::intptr_t>(&text));
    if (!StillOpen(this, serial)) return;
    if (answer != 0 || item.text.empty()) continue;
    D3DFont* drawn = font.get();
    std::int32_t text_width = item.extent.right;
    const std::int32_t lines = static_cast<std::int32_t>(std::count(item.text.begin(), item.text.end(), u'\n')) + 1;
    if (shrink_to_fit && (item.extent.right > w || item.extent.bottom * lines > pitch)) {
      std::shared_ptr<D3DFont>& fitted = fitted_fonts[static_cast<std::size_t>(i)];
      if (!fitted) {
        FontDesc desc = font_desc;
        const std::int32_t height = std::abs(desc.font.lfHeight);
        const std::int32_t base_width = desc.font.lfWidth != 0 ? desc.font.lfWidth : height / 2;
        const float wide = static_cast<float>(std::max<LONG>(item.extent.right, 1));
        const float tall = static_cast<float>(std::max<LONG>(item.extent.bottom * lines, 1));
        desc.font.lfWidth = std::max(1, static_cast<std::int32_t>(float(base_width) * std::min(1.0f, float(w) / wide)));
        desc.font.lfHeight =
            std::max(1, static_cast<std::int32_t>(float(height) * std::min(1.0f, float(pitch) / tall)));
        D3DFont* opened = nullptr;
        if (SUCCEEDED(D3DFont::Open(&opened, desc, 0)))
          fitted.reset(opened, smart_ptr::releaser_t{});
        else
          D3DFont::Release(opened);
      }
      if (fitted) {
        drawn = fitted.get();
        text_width = std::min(text_width, w);
      }
    }
    if (!drawn) continue;
    const std::int32_t text_top =
        top + (pitch - lines_per_row * std::abs(drawn->shared->description.font.lfHeight)) / 2;
    std::int32_t text_left = client_rect.left;
    if (item.flags & kItemCentred)
      text_left += (w - text_width) / 2;
    else if (item.flags & kItemRight)
      text_left += w - text_width;
    drawn->colour = item.colour;
    drawn->pending_colour = 0;
    const char16_t* begin = item.text.data();
    D3DFont::Draw(drawn->shared.get(), float(text_left), float(text_top), nullptr, 0, begin, begin + item.text.size(),
                  drawn->scale, nullptr, drawn->flags, drawn->colour, &drawn->pending_colour, &drawn->current_colour,
                  &drawn->icon);
  }
}

void CMenu::Draw()
{
  if (flags & kHidden) return;
  flags |= kDrawn;
  if (flags & kSuspended) {
    flags &= ~kPointerPending;
    return;
  }
  const std::uint64_t serial = serial_;
  if (Notify(kMsgPreDraw, 0) != 0 || !StillOpen(this, serial)) return;
  CSamplerStateGuard<D3DSAMP_ADDRESSU> clamp_u(D3DTADDRESS_CLAMP);
  CSamplerStateGuard<D3DSAMP_ADDRESSV> clamp_v(D3DTADDRESS_CLAMP);
  CRenderStateGuard<D3DRS_ALPHABLENDENABLE> blend;
  CRenderStateGuard<D3DRS_SRCBLEND> source;
  CRenderStateGuard<D3DRS_DESTBLEND> destination(D3DBLEND_INVSRCALPHA);
  if (!items.empty() && !OpenFont()) return;
  const float k = static_cast<float>(pitch) / 30.0f;
  const bool point = main_window::game_area.scale == 1.0 && k == 1.0f;
  CFilterGuard filter(point ? D3DTEXF_POINT : D3DTEXF_LINEAR);
  DrawFrame(scaled(k, edge_width), scaled(k, edge_height), scaled(k, corner_width), scaled(k, corner_height), k);
  DrawScrollDecorations(k);
  {
    CRenderStateGuard<D3DRS_ALPHAREF> alpha_ref(1);
    DrawRows();
    if (!StillOpen(this, serial)) return;
  }
  flags &= ~kPointerPending;
  Notify(kMsgPostDraw, 0);
}

void CMenu::DrawAll()
{
  popup_shared_t& s = PopupShared();
  IDirect3DDevice9Ex* device = d3d_device();
  if (s.list.empty() || !device) return;
  device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  {
    menu2::CRenderStateScope z(D3DRS_ZENABLE, TRUE);
    menu2::CRenderStateScope z_write(D3DRS_ZWRITEENABLE, TRUE);
    menu2::CRenderStateScope z_func(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    menu2::CRenderStateScope alpha_test(D3DRS_ALPHATESTENABLE, TRUE);
    menu2::CRenderStateScope alpha_func(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    menu2::CRenderStateScope alpha_ref(D3DRS_ALPHAREF, 0x60);
    CFilterGuard filter(main_window::game_area.scale == 1.0 ? D3DTEXF_POINT : D3DTEXF_LINEAR);
    depth_2d_guard_t depth_guard;
    d3d_2d_depth = 0.01f;

    // A snapshot: callbacks may open and delete pop-ups while they draw.
    std::vector<std::pair<CMenu*, std::uint64_t>> order;
    for (CMenu* m : s.list) order.emplace_back(m, m->serial_);
    CMenu* first = s.active && s.active->group == 0 ? s.active : nullptr;
    if (first) {
      first->Draw();
      if (s.active && s.active != first) s.active->Draw();
    }
    float depth = 0.01f;
    std::int32_t previous_group = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      CMenu* m = it->first;
      if (!StillOpen(m, it->second) || m == s.active || (m->flags & (kHidden | kDrawn))) continue;
      if (!(m->group > 0 && m->group == previous_group)) depth += 0.01f;
      previous_group = m->group;
      d3d_2d_depth = depth;
      m->Draw();
    }
    if (!first && s.active && !(s.active->flags & kDrawn)) {
      d3d_2d_depth = 0.01f;
      s.active->Draw();
    }
    menu2::CRenderStateScope no_z_write(D3DRS_ZWRITEENABLE, FALSE);
    menu2::CRenderStateScope no_alpha_test(D3DRS_ALPHATESTENABLE, FALSE);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (StillOpen(it->first, it->second) && !(it->first->flags & kHidden)) it->first->Notify(kMsgAllDrawn, 0);
  }
}
