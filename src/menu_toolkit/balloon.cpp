/*
 * Builds speech balloons, places them around an anchor and draws them, with one process-wide list
 * holding each balloon from its constructor to its destructor. SetText loads the frame picture,
 * opens the font, normalizes and measures the text, sizes rect and hands over to Place;
 * CreateSized sizes rect from the caller's inner area instead. In a frame, ClearDrawn resets
 * kDrawn, an owner's call to Draw sets it, and DrawAll draws the balloons that have neither it nor
 * kOwnerDraws. The list is in creation order, so DrawAll puts later balloons over earlier ones.
 */
#include "menu_toolkit/balloon.h"

#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "menu_toolkit/frame_resources.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/render_state_scope.h"
#include "shell/font_sets.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kTitleColour = 0xFF40C0FFu;

std::vector<CBalloon*>& balloon_list()
{
  static std::vector<CBalloon*> list;
  return list;
}

// lfHeight is negative when a font is asked for by character height, so only its magnitude is
// used.
std::int32_t font_height(const D3DFont& font) { return std::abs(font.shared->description.font.lfHeight); }

void draw_cell(D3DTexture* t, RECT dest, RECT src, std::uint32_t colour)
{
  if (t) t->DrawRect(&dest, &src, colour, 0.0f);
}

}  // namespace

// A "\r\n" pair counts as one break and a lone '\r' is kept: "a\r\nb/c" gives "a\nb\nc", or
// "a\nb/c" with kSlashIsText.
std::u16string normalize_balloon_text(std::u16string_view text, std::uint32_t flags)
{
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out.push_back(u'\n');
      ++i;
    } else if (c == u'/' && !(flags & CBalloon::kSlashIsText)) {
      out.push_back(u'\n');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

CBalloon::CBalloon() { balloon_list().push_back(this); }

CBalloon::~CBalloon() { std::erase(balloon_list(), this); }

const std::vector<CBalloon*>& CBalloon::List() { return balloon_list(); }

void CBalloon::Release(CBalloon* balloon) { delete balloon; }

bool CBalloon::LoadFrame()
{
  D3DTexture* t = menu2::LoadFrameTexture(u"balloon");
  if (!t) return false;
  frame_texture.reset(t, smart_ptr::releaser_t{});
  return true;
}

CBalloon* CBalloon::Create(int x, int y, const char16_t* text, const FontDesc* font, std::uint32_t flags)
{
  auto* balloon = new CBalloon;
  if (!balloon->SetText(x, y, text, font, flags)) {
    Release(balloon);
    return nullptr;
  }
  return balloon;
}

CBalloon* CBalloon::CreateSized(int x, int y, int inner_width, int inner_height, Callback callback, void* user,
                                std::uint32_t flags)
{
  auto* b = new CBalloon;
  if (!b->LoadFrame()) {
    Release(b);
    return nullptr;
  }
  b->anchor_x = x;
  b->anchor_y = y;
  b->line_height = 1;
  b->flags = flags;
  const auto cw = static_cast<std::int32_t>(b->frame_texture->image_width / 4);
  const auto ch = static_cast<std::int32_t>(b->frame_texture->image_height / 4);
  // One cell of frame on each side, plus one more cell of height unless centred. With 16-pixel
  // cells an inner area of 100 by 50 gives 132 by 98, or 132 by 82 with kCentred.
  b->rect = RECT{0, 0, inner_width + 2 * cw, inner_height + ((flags & kCentred) ? 2 : 3) * ch};
  Place(b);
  b->callback = callback;
  b->user = user;
  // Stage 0 runs after Place, so the callback sees the placed rect. A refusal deletes the balloon
  // here, so the callback must not release it itself.
  if (callback && callback(b, 0, nullptr, user) != 0) {
    Release(b);
    return nullptr;
  }
  return b;
}

bool CBalloon::SetText(int x, int y, const char16_t* new_text, const FontDesc* desc, std::uint32_t new_flags)
{
  if (!LoadFrame()) return false;
  FontDesc chosen{};
  if (desc) {
    chosen = *desc;
  } else {
    chosen = GetInterfaceFontInfo()->block[0];
    chosen.font.lfHeight = menu2::InterfaceFontHeight();
    chosen.font.lfWeight = 700;
  }
  D3DFont* opened = nullptr;
  if (FAILED(D3DFont::Open(&opened, chosen, 0))) {
    D3DFont::Release(opened);
    return false;
  }
  font.reset(opened, smart_ptr::releaser_t{});
  // Takes new_flags because the member is assigned only below. Null or empty text leaves the
  // member as it was, which is empty on a new balloon.
  if (new_text && *new_text) text = normalize_balloon_text(new_text, new_flags);
  anchor_x = x;
  anchor_y = y;
  flags = new_flags;
  const auto cw = static_cast<std::int32_t>(frame_texture->image_width / 4);
  const auto ch = static_cast<std::int32_t>(frame_texture->image_height / 4);
  std::int32_t lines = 1;
  D3DFont::measure_t m{};
  m.begin = text.data();
  m.end = text.data() + text.size();
  m.flags = font->flags;
  m.line_count = &lines;
  m.icon = &font->icon;
  D3DFont::Measure(font->shared.get(), m);
  const std::int32_t height = font_height(*font);
  // Lines are 120% of the font height apart, and the gap under the last one is taken off again:
  // height 20 and 3 lines give line_height 24 and text_height 72 - 4 = 68.
  line_height = height * 120 / 100;
  const std::int32_t text_height = line_height * std::max(lines, 1) - height * 20 / 100;
  // Draw never measures again, so whoever changes the text, title or icon later has to adjust rect
  // as well.
  rect = RECT{0, 0, (icon ? 6 : 2) * cw + m.size.cx, (title ? text_height + line_height : text_height) + 2 * ch};
  Place(this);
  text_switch = 0;
  callback = nullptr;
  return true;
}

// Uses only the size of the old rect, so it can be called again after the anchor moves. With h 68,
// ch 16 and anchor_y 300 the box spans 216 to 284, and the tail DrawFrame hangs from it ends
// exactly at 300. An anchor_y below h leaves no room above, so the box goes line_height pixels
// under the anchor instead.
void CBalloon::Place(CBalloon* b)
{
  const std::int32_t w = b->rect.right - b->rect.left, h = b->rect.bottom - b->rect.top;
  const std::int32_t ch = b->frame_texture ? static_cast<std::int32_t>(b->frame_texture->image_height / 4) : 0;
  // Without a tail the box sits two cells lower than with one; kCentred ignores this.
  const std::int32_t tail_room = b->no_tail ? ch : -ch;
  std::int32_t top;
  if (b->flags & kCentred)
    top = b->anchor_y - h / 2;
  else if (b->anchor_y < h)
    top = b->anchor_y + ch + b->line_height + tail_room;
  else
    top = b->anchor_y - h + tail_room;
  const std::int32_t left = b->anchor_x - w / 2;
  b->rect = RECT{left, top, left + w, top + h};
}

void CBalloon::DrawFrame(std::int32_t cw, std::int32_t ch)
{
  D3DTexture* t = frame_texture.get();
  const std::int32_t l = rect.left, tp = rect.top, r = rect.right, b = rect.bottom;
  // The picture is a grid of four by four cells: the frame's nine pieces fill the first three
  // columns and rows, and the tail is the top two cells of the last column.
  const auto cell = [cw, ch](int cx, int cy, int across, int down) {
    return RECT{cx * cw, cy * ch, (cx + across) * cw, (cy + down) * ch};
  };
  const std::uint32_t c = frame_colour;
  draw_cell(t, RECT{l, tp, l + cw, tp + ch}, cell(0, 0, 1, 1), c);
  draw_cell(t, RECT{r - cw, tp, r, tp + ch}, cell(2, 0, 1, 1), c);
  draw_cell(t, RECT{r - cw, b - ch, r, b}, cell(2, 2, 1, 1), c);
  draw_cell(t, RECT{l, b - ch, l + cw, b}, cell(0, 2, 1, 1), c);
  draw_cell(t, RECT{l + cw, tp, r - cw, tp + ch}, cell(1, 0, 1, 1), c);
  draw_cell(t, RECT{l + cw, b - ch, r - cw, b}, cell(1, 2, 1, 1), c);
  draw_cell(t, RECT{l, tp + ch, l + cw, b - ch}, cell(0, 1, 1, 1), c);
  draw_cell(t, RECT{r - cw, tp + ch, r, b - ch}, cell(2, 1, 1, 1), c);
  draw_cell(t, RECT{l + cw, tp + ch, r - cw, b - ch}, cell(1, 1, 1, 1), c);
  if (no_tail) return;
  // Taken from the anchor and not from rect, so the tail still points at the anchor's column after
  // Draw has shifted the box sideways.
  const std::int32_t tail_left = anchor_x - cw / 2;
  RECT source = cell(3, 0, 1, 2);
  // kTailUp wins when both tail flags are set; with neither, the tail points up only if the anchor
  // lies above the box.
  const bool up = (flags & kTailUp) || (anchor_y < rect.top && !(flags & kTailDown));
  std::int32_t tail_top = b - ch;
  if (up) {
    // Swapped source edges turn the tail picture upside down.
    std::swap(source.top, source.bottom);
    tail_top = tp - ch - 1;
  }
  draw_cell(t, RECT{tail_left, tail_top, tail_left + cw, tail_top + 2 * ch}, source, c);
}

// Draws the line up to three times: a black shadow one pixel down and right, unless the text is
// black itself, then the text, then a fainter pass that strengthens its edges. The font's colour
// fields are set anew for each pass.
void CBalloon::DrawLine(std::u16string_view line, std::int32_t x, std::int32_t y, std::uint32_t colour)
{
  const auto draw = [this, line](float px, float py, std::uint32_t c) {
    font->colour = c;
    font->pending_colour = 0;
    D3DFont::Draw(font->shared.get(), px, py, nullptr, 0, line.data(), line.data() + line.size(), font->scale, nullptr,
                  font->flags, font->colour, &font->pending_colour, &font->current_colour, &font->icon);
  };
  if (colour != kBlack) draw(float(x + 1), float(y + 1), kBlack);
  draw(float(x), float(y), colour);
  // The last pass has a quarter of the alpha, 0xFF becoming 0x3F. Below 4 that quarter would be 0,
  // so the pass is left out.
  if ((colour >> 24) >= 4) draw(float(x), float(y), (colour & 0x00FFFFFFu) | ((colour >> 26) << 24));
}

int CBalloon::Draw(CBalloon* b)
{
  // Set before the callback, so a balloon its owner drew at stage 1 also counts as drawn for
  // DrawAll.
  b->flags |= kDrawn;
  if (b->callback && b->callback(b, 1, nullptr, b->user) != 0) return 1;
  const std::int32_t cw = b->frame_texture ? static_cast<std::int32_t>(b->frame_texture->image_width / 4) : 0;
  const std::int32_t ch = b->frame_texture ? static_cast<std::int32_t>(b->frame_texture->image_height / 4) : 0;
  CRenderStateGuard<D3DRS_ALPHABLENDENABLE> blend;
  CRenderStateGuard<D3DRS_SRCBLEND> source;
  CRenderStateGuard<D3DRS_DESTBLEND> destination(D3DBLEND_INVSRCALPHA);
  CFilterGuard filter(D3DTEXF_POINT);
  // Shifting onto the screen is for this call only. Changes the callback made to rect at stage 1
  // are kept, while those made at stage 2 are overwritten.
  const RECT kept = b->rect;
  if (!(b->flags & kMayLeaveScreen)) {
    const std::int32_t sw = main_window::screen_width, sh = main_window::screen_height;
    const auto shift = [&b](std::int32_t dx, std::int32_t dy) {
      b->rect = RECT{b->rect.left + dx, b->rect.top + dy, b->rect.right + dx, b->rect.bottom + dy};
    };
    // Right and bottom are checked last and win when the box is too big: 1000 pixels on a screen
    // 800 wide end up at -200 to 800.
    if (b->rect.left < 0) shift(-b->rect.left, 0);
    if (b->rect.right > sw) shift(sw - b->rect.right, 0);
    if (b->rect.top < 0) shift(0, -b->rect.top);
    if (b->rect.bottom > sh) shift(0, sh - b->rect.bottom);
  }
  if (!(b->flags & kNoFrame)) {
    CSamplerStateGuard<D3DSAMP_ADDRESSU> wrap_u(D3DTADDRESS_WRAP);
    CSamplerStateGuard<D3DSAMP_ADDRESSV> wrap_v(D3DTADDRESS_WRAP);
    b->DrawFrame(cw, ch);
  }
  // Text starts one cell in, or five with an icon, which takes the four cells between.
  POINT origin{b->rect.left + (b->icon ? 5 : 1) * cw, b->rect.top + ch};
  {
    menu2::CRenderStateScope z(D3DRS_ZENABLE, FALSE);
    menu2::CRenderStateScope z_write(D3DRS_ZWRITEENABLE, FALSE);
    menu2::CRenderStateScope alpha_test(D3DRS_ALPHATESTENABLE, TRUE);
    menu2::CRenderStateScope alpha_func(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    menu2::CRenderStateScope alpha_ref(D3DRS_ALPHAREF, 0);
    CSamplerStateGuard<D3DSAMP_ADDRESSU> clamp_u(D3DTADDRESS_CLAMP);
    CSamplerStateGuard<D3DSAMP_ADDRESSV> clamp_v(D3DTADDRESS_CLAMP);
    if (b->text_switch >= 0 && b->font) {
      std::int32_t y = origin.y;
      // A title that is set but empty still takes up its line; an unset one takes none.
      if (b->title) {
        if (!b->title->empty()) b->DrawLine(*b->title, origin.x, y, kTitleColour);
        y += b->line_height;
      }
      std::u16string_view rest(b->text);
      while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(u'\n'), rest.size());
        // Empty lines are skipped without moving down, so "a\n\nb" puts b directly under a.
        if (end > 0) {
          b->DrawLine(rest.substr(0, end), origin.x, y, kBlack);
          y += b->line_height;
        }
        // The last line has no '\n', so end equals the size there and end + 1 would run past the
        // view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
    }
    if (b->icon) {
      // The icon ends 1.4 cells above the bottom edge: with ch 16 that is 22 pixels, and its top
      // is 64 higher.
      const std::int32_t bottom = b->rect.bottom - static_cast<std::int32_t>(std::floor(1.4 * ch));
      draw_cell(b->icon.get(), RECT{b->rect.left + cw, bottom - 4 * ch, b->rect.left + 5 * cw, bottom},
                RECT{0, 0, static_cast<LONG>(b->icon->image_width), static_cast<LONG>(b->icon->image_height)},
                0xFFFFFFFF);
    }
  }
  // rect is still the shifted one here. The balloon must survive this call, since rect is restored
  // through it afterwards.
  if (b->callback) b->callback(b, 2, &origin, b->user);
  b->rect = kept;
  return 1;
}

void CBalloon::ClearDrawn()
{
  for (CBalloon* b : balloon_list()) b->flags &= ~kDrawn;
}

void CBalloon::DrawAll()
{
  if (balloon_list().empty()) return;
  menu2::CRenderStateScope z(D3DRS_ZENABLE, FALSE);
  menu2::CRenderStateScope z_write(D3DRS_ZWRITEENABLE, TRUE);
  menu2::CRenderStateScope z_func(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  menu2::CRenderStateScope alpha_test(D3DRS_ALPHATESTENABLE, TRUE);
  menu2::CRenderStateScope alpha_func(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  menu2::CRenderStateScope alpha_ref(D3DRS_ALPHAREF, 1);
  CFilterGuard filter(D3DTEXF_POINT);
  // A copy: a balloon's callback may release balloons.
  const std::vector<CBalloon*> listed = balloon_list();
  for (CBalloon* b : listed) {
    const std::vector<CBalloon*>& now = balloon_list();
    // Looked up by address before it is touched, as an earlier callback may have deleted it.
    // Balloons made during the pass are not in the copy and wait for a later one.
    if (std::find(now.begin(), now.end(), b) == now.end()) continue;
    if (!(b->flags & (kDrawn | kOwnerDraws))) Draw(b);
  }
}
