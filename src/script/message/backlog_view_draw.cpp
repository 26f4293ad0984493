/*
 * Draws the backlog view in layers: a black shade, the selected entry's bar, the page of text, the
 * voice marks and the scroll bar, each scaled by the fade's progress. The text is laid out into a
 * render target of the screen area's size and drawn from there until the view is dirty or the
 * target is gone, so a fade or a new selection needs no new layout. Draw asks the view for its
 * progress first, since that call may free it. Fonts, marks and the target go in DropView; the
 * scroll bar's picture stays until Release.
 */
#include "script/message/backlog_view_draw.h"

#include <algorithm>
#include <optional>
#include <string>

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/state_scope.h"
#include "menu_toolkit/frame_resources.h"
#include "menu_toolkit/texture_alpha_guard.h"
#include "platform/d3d9.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/message_font_metrics.h"
#include "script/message/message_layout.h"
#include "script/message/message_text.h"
#include "script/sprite/sprite.h"
#include "shell/local_text.h"

namespace {

constexpr D3DCOLOR kShadowGrey = 0x101010;
constexpr D3DCOLOR kHighlight = 0x0000A0;
constexpr D3DCOLOR kVoiceMarkColour = 0xFFFF00;
constexpr int kVoiceMarkText = 12;
constexpr int kEntryColumns = 28;
constexpr int kNameIndent = 1;
constexpr int kScrollPicture = 4;  // "frame4"
// Must match PlainVertex field for field; XYZRHW positions are screen pixels and skip the vertex
// transform.
constexpr std::uint32_t kPlainFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

struct PlainVertex {
  float x, y, z, rhw;
  std::uint32_t color;
};

// Draws nothing at alpha 0, as in the first moment of a fade. The render states are set on the
// device directly and stay set after the call.
void FillQuad(float left, float top, float right, float bottom, D3DCOLOR colour)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || (colour >> 24) == 0) return;
  // Direct3D 9 puts pixel centres on whole coordinates, so the half pixel moves the edges between
  // pixels.
  const PlainVertex v[4] = {{left - 0.5f, top - 0.5f, 0, 1, colour},
                            {right - 0.5f, top - 0.5f, 0, 1, colour},
                            {right - 0.5f, bottom - 0.5f, 0, 1, colour},
                            {left - 0.5f, bottom - 0.5f, 0, 1, colour}};
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTexture(0, nullptr);
  device->SetFVF(kPlainFvf);
  device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(PlainVertex));
}

D3DCOLOR WithAlpha(D3DCOLOR rgb, int alpha) { return D3DCOLOR(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFF); }

// `pending`, when not 0, is the colour the text starts in; `colour` is the
// one an empty escape goes back to.
void DrawPass(D3DFont* font, float x, float y, const D3DFont::offset_t* offsets, int count, std::u16string_view text,
              D3DCOLOR colour, D3DCOLOR* current, D3DCOLOR pending = 0)
{
  D3DFont::Draw(font->shared.get(), x, y, offsets, count, text.data(), text.data() + text.size(), font->scale, nullptr,
                font->flags, colour, &pending, current, &font->icon);
}

// A run in three passes: a shadow below right, a faint rim, then the text
// in `rgb`, or in the colour an escape of an earlier run left in `current`,
// which carries the colour on.
void DrawShadowedRun(D3DFont* font, float x, float y, std::u16string_view text, D3DCOLOR rgb, int alpha,
                     D3DCOLOR* current)
{
  // The shadow and the rim draw the plain form with a throwaway colour, so only the last pass
  // moves current.
  const std::u16string plain = MakePlainMessageText(text, font->flags);
  D3DCOLOR ignored = 0;
  const D3DFont::offset_t below{2, 2};
  DrawPass(font, x, y, &below, 1, plain, WithAlpha(kShadowGrey, alpha), &ignored);
  const double a = alpha / 255.0;
  const D3DFont::offset_t rim[4] = {{0, 0}, {-1, -1}, {-1, 0}, {0, -1}};
  // The rim fades faster than the text: alpha 128 gives 64.
  DrawPass(font, x, y, rim, 4, plain, WithAlpha(kShadowGrey, int(a * a * 255)), &ignored);
  const D3DFont::offset_t none{0, 0};
  DrawPass(font, x, y, &none, 1, text, WithAlpha(rgb, alpha), current, *current);
}

// A line of a record through the message layout, as the window wrote it:
// ruby over its base, escapes changing the colour; every run, the ruby's
// too, in the three passes of the backlog.
// The answer is the number of lines it took.
std::int32_t DrawLine(D3DFont* font, D3DFont* ruby_font, std::int32_t x, std::int32_t y, const MessageScreenMetrics& m,
                      std::u16string_view line, D3DCOLOR* current)
{
  const D3DMessageFont text_metrics(font);
  // Empty without a ruby font. The job below only points at these locals, which live until the
  // layout has returned.
  const std::optional<D3DMessageFont> ruby_metrics =
      ruby_font ? std::optional<D3DMessageFont>(ruby_font) : std::nullopt;
  MessageLayoutRules rules = CurrentLayoutRules();
  rules.font_size = m.font_size;
  rules.columns = kEntryColumns;
  rules.reveal_speed = 0;
  MessageLayoutJob job;
  job.x0 = x;
  job.y0 = y;
  job.pitch = m.line_height;
  job.text = line;
  job.colour = *current;
  job.font = &text_metrics;
  job.ruby_font = ruby_metrics ? &*ruby_metrics : nullptr;
  const auto draw = [current](std::int32_t run_x, std::int32_t run_y, const MessageFontMetrics& metrics, std::uint32_t,
                              std::u16string_view run) {
    D3DFont* run_font = static_cast<const D3DMessageFont&>(metrics).font();
    DrawShadowedRun(run_font, float(run_x), float(run_y), run, 0xFFFFFF, 255, current);
  };
  job.draw = draw;
  return LayoutMessageText(job, rules).lines;
}

// Where entry `slot` starts on screen.
POINT EntryOrigin(const MessageScreenMetrics& m, int slot)
{
  // Centres a block of 28 columns by four lines, the name and three below it, in the slot's
  // quarter. For 1280 x 720, font size 30 and line height 36, x is (1280 - 840) / 2 = 220, and
  // slot 2 starts at 18 + 360 = 378.
  const std::int32_t quarter = (m.y1 - m.y0) / BacklogView::kSlots;
  return POINT{m.x0 + (m.x1 - m.x0 - kEntryColumns * m.font_size) / 2,
               m.y0 + (quarter - 4 * m.line_height) / 2 + slot * quarter};
}

std::u16string ShownName(const std::vector<NameStyle>& styles, const std::u16string& name)
{
  if (styles.empty()) return name;
  return FormatSpeakerName(GetNameStyle(styles, name), name);
}

// Pieces of the scroll bar's picture, by quarter: the caps (upper and lower
// half of the top-left quarter), the thumb, the down and the up arrow.
RECT Quarter(const D3DTexture& picture, int column, int row)
{
  const auto w = static_cast<LONG>(picture.image_width / 2), h = static_cast<LONG>(picture.image_height / 2);
  return RECT{column * w, row * h, (column + 1) * w, (row + 1) * h};
}

}  // namespace

BacklogPainter::BacklogPainter(std::u16string voice_sprite)
    : voice_sprite_(std::move(voice_sprite)), fonts_(D3DFont::Release)
{
}

BacklogPainter::~BacklogPainter() { Release(); }

void BacklogPainter::Release()
{
  DropView();
  scroll_picture_.reset();
  scroll_picture_tried_ = false;
}

// May be called again and again, as Draw does while no view exists, because the pointers are
// nulled; the next view drawn makes its marks and page anew.
void BacklogPainter::DropView()
{
  fonts_.Clear();
  for (ISprite*& mark : voice_marks_) {
    delete mark;
    mark = nullptr;
  }
  if (page_) page_->Release();
  page_ = nullptr;
}

D3DFont* BacklogPainter::FontFor(const FontDesc& desc, double now)
{
  // The cache owns what is returned, so callers do not release it; they must expect null when the
  // font cannot be opened.
  if (D3DFont* font = fonts_.Find(desc, nullptr, now)) return font;
  D3DFont* font = nullptr;
  if (FAILED(D3DFont::Open(&font, desc, 0)) || !font) return nullptr;
  fonts_.Add(font, now);
  fonts_.Trim();
  return font;
}

BacklogViewScreen BacklogPainter::Screen(const MessageScreenMetrics& m)
{
  // Tried only once a device exists, and then once until Release, so a missing picture is not
  // looked for each frame. Without it the sizes stay 0 and no bar geometry is made.
  if (!scroll_picture_tried_ && d3d_device()) {
    scroll_picture_tried_ = true;
    scroll_picture_ = menu2::GetFrameTexture(kScrollPicture);
  }
  BacklogViewScreen screen{m.x0, m.y0, m.x1, m.y1};
  if (scroll_picture_) {
    screen.scroll_picture_width = static_cast<std::int32_t>(scroll_picture_->image_width);
    screen.scroll_picture_height = static_cast<std::int32_t>(scroll_picture_->image_height);
  }
  return screen;
}

void BacklogPainter::DrawVoiceMark(int slot, float x, float y, const MessageScreenMetrics& m, int alpha,
                                   D3DFont* text_font)
{
  // Negative means not tried yet: one sprite is made and deleted to learn whether the voice sprite
  // can be had, and the answer serves all slots.
  if (voice_sprite_known_ < 0) {
    ISprite* probe = ISprite::Create(voice_sprite_.c_str(), 1);
    voice_sprite_known_ = probe != nullptr;
    delete probe;
  }
  if (voice_sprite_known_ == 1) {
    // Each slot keeps its own sprite, so the loop runs on from frame to frame and starts only when
    // the mark is made.
    ISprite*& mark = voice_marks_[slot];
    if (!mark) {
      mark = ISprite::Create(voice_sprite_.c_str(), 1);
      if (!mark) return;
      mark->PlayByName("VOICE", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP, 0);
    }
    // One character left of the entry, level with its first text line; the text mark below sits
    // further out and one line above the name.
    mark->x = x - m.font_size;
    mark->y = y + m.line_height;
    mark->scale_x = mark->scale_y = static_cast<float>(m.scale);
    mark->color = WithAlpha(0xFFFFFF, alpha);
    mark->Draw(true);
    return;
  }
  const char16_t* text = system_text(kVoiceMarkText);
  if (!text || !*text || !text_font) return;
  D3DCOLOR current = 0;
  const D3DFont::offset_t none{0, 0};
  DrawPass(text_font, x - 3.0f * m.font_size, y - m.line_height, &none, 1, text, WithAlpha(kVoiceMarkColour, alpha),
           &current);
}

bool BacklogPainter::RenderPage(const BacklogView& view, const MessageScreenMetrics& m, const FontDesc& window_font,
                                const std::vector<NameStyle>& styles, double now)
{
  const std::int32_t width = m.x1 - m.x0, height = m.y1 - m.y0;
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || width <= 0 || height <= 0) return false;
  if (page_ && (page_->image_width != std::uint32_t(width) || page_->image_height != std::uint32_t(height))) {
    page_->Release();
    page_ = nullptr;
  }
  if (!page_) {
    if (FAILED(D3DTexture::CreateNew(std::uint32_t(width), std::uint32_t(height), &page_, D3DUSAGE_RENDERTARGET,
                                     D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT)))
      return false;
    page_->SetName(u"BACK MSG MESSAGE");
  }
  if (FAILED(D3D_SetRenderTarget(page_))) return false;
  // Transparent black, so that only the glyphs cover what Draw has put behind the page.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
  {
    state_scope_t states;
    set_coverage_blend(states);
    states.render(D3DRS_ZENABLE, FALSE);
    D3DFont* name_font = FontFor(window_font, now);
    for (int slot = 0; slot < BacklogView::kSlots; ++slot) {
      const MessageRecord* record = view.entry(slot);
      if (!record) continue;
      const POINT at = EntryOrigin(m, slot);
      const float x = float(at.x - m.x0), y = float(at.y - m.y0);
      // 0 lets the name start in the white passed along.
      D3DCOLOR current = 0;
      const std::u16string name = ShownName(styles, record->name);
      if (name_font && !name.empty())
        DrawShadowedRun(name_font, x + float(m.font_size * kNameIndent), y, name, 0xFFFFFF, 255, &current);
      // A record without a font of its own takes the window's; if neither names a face, the name's
      // font serves.
      const FontDesc& text_desc = record->font.font.lfFaceName[0] ? record->font : window_font;
      D3DFont* font = text_desc.font.lfFaceName[0] ? FontFor(text_desc, now) : name_font;
      if (!font) continue;
      FontDesc ruby_desc = text_desc;
      // Ruby is four ninths of the font size: 27 gives 12. DrawLine accepts a null ruby font.
      ruby_desc.font.lfHeight = 4 * m.font_size / 9;
      D3DFont* ruby_font = FontFor(ruby_desc, now);
      // White at the start of each record; an escape's colour carries on through its further lines
      // but not into the next record.
      current = 0xFFFFFFFF;
      // The text starts a line below the name's place, even without a name, and a wrapped line
      // pushes the next one down by the lines it took.
      std::int32_t line_y = at.y - m.y0 + m.line_height;
      for (const std::u16string& line : record->lines)
        line_y += m.line_height *
                  DrawLine(font, ruby_font, at.x - m.x0 + m.font_size * (kNameIndent - 1), line_y, m, line, &current);
    }
  }
  D3D_SetRenderTarget(nullptr);
  return true;
}

void BacklogPainter::DrawPage(const MessageScreenMetrics& m, int alpha)
{
  if (!page_ || alpha <= 0) return;
  state_scope_t states;
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_SRCBLEND, D3DBLEND_ONE);
  states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  states.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  states.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  menu2::texture_alpha_guard_t fading;
  // The page holds its colours multiplied by their coverage already.
  const D3DCOLOR a = D3DCOLOR(std::clamp(alpha, 0, 255));
  const RECT dest{m.x0, m.y0, m.x1, m.y1};
  // Colour and alpha are scaled together, 128 giving 0x80808080; with alpha alone the text would
  // keep its full brightness while fading.
  page_->DrawRect(&dest, nullptr, a << 24 | a << 16 | a << 8 | a, 0.0f);
}

void BacklogPainter::DrawScrollBar(const BacklogView& view, const MessageScreenMetrics& m, int alpha)
{
  const std::optional<BacklogScrollGeometry> bar = BacklogScrollGeometryOf(Screen(m));
  // A geometry implies a loaded picture, since the sizes come from it; only its texture needs the
  // check.
  if (!bar || !scroll_picture_->texture || alpha <= 0) return;
  D3DTexture& picture = *scroll_picture_;
  state_scope_t states;
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  states.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  states.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  menu2::texture_alpha_guard_t fading;
  const D3DCOLOR colour = WithAlpha(0xFFFFFF, alpha);
  const BacklogScrollBar& scroll = view.scroll_bar();
  if (scroll.up_shown()) {
    const RECT source = Quarter(picture, 1, 1);
    picture.DrawRect(&bar->up, &source, colour, 0.0f);
  }
  if (scroll.down_shown()) {
    const RECT source = Quarter(picture, 0, 1);
    picture.DrawRect(&bar->down, &source, colour, 0.0f);
  }
  // Drawn after the arrows: at either end of the track a cap reaches over the button's place.
  const std::int32_t top = scroll.ThumbTop(*bar);
  const RECT body{bar->track.left, top, bar->track.right, top + bar->piece};
  const RECT cap_above{body.left, top - bar->cap, body.right, top};
  const RECT cap_below{body.left, body.bottom, body.right, body.bottom + bar->cap};
  RECT caps = Quarter(picture, 0, 0);
  // The top-left quarter holds both caps: with a 64-high picture, rows 0 to 16 go above the thumb
  // and 16 to 32 below it.
  const LONG middle = (caps.top + caps.bottom) / 2;
  const RECT upper_cap{caps.left, caps.top, caps.right, middle};
  const RECT lower_cap{caps.left, middle, caps.right, caps.bottom};
  const RECT thumb = Quarter(picture, 1, 0);
  picture.DrawRect(&body, &thumb, colour, 0.0f);
  picture.DrawRect(&cap_above, &upper_cap, colour, 0.0f);
  picture.DrawRect(&cap_below, &lower_cap, colour, 0.0f);
}

void BacklogPainter::Draw(BacklogView& view, const MessageScreenMetrics& m, const FontDesc& window_font,
                          const std::vector<NameStyle>& styles, double now)
{
  const double progress = view.DrawProgress();
  if (!view.exists()) {
    DropView();
    return;
  }
  if (view.dirty() || !page_) RenderPage(view, m, window_font, styles, now);
  FillQuad(0, 0, float(m.width), float(m.height), WithAlpha(0, std::min(255, int(progress * 128))));
  const std::int32_t quarter = (m.y1 - m.y0) / BacklogView::kSlots;
  if (view.selected() >= 0) {
    // Drawn before the text and so under it, on the same quarters SlotUnder uses to find the entry
    // below the mouse.
    const float top = float(m.y0 + view.selected() * quarter);
    FillQuad(float(m.x0), top, float(m.x1), top + quarter, WithAlpha(kHighlight, std::min(255, int(progress * 192))));
  }
  const int alpha = int(progress * 255);
  DrawPage(m, alpha);
  for (int slot = 0; slot < BacklogView::kSlots; ++slot) {
    // Also false for each slot once the view is closed or the system menu covers it, so the marks
    // go at once while the page still fades.
    if (!view.HasReplayableVoice(slot)) {
      delete voice_marks_[slot];
      voice_marks_[slot] = nullptr;
      continue;
    }
    const POINT at = EntryOrigin(m, slot);
    DrawVoiceMark(slot, float(at.x), float(at.y), m, alpha, FontFor(window_font, now));
  }
  DrawScrollBar(view, m, alpha);
  // The page stays drawn while the view fades out; its fonts can go.
  if (!view.IsBacklogOpen()) fonts_.Clear();
  view.MarkDrawn();
}
