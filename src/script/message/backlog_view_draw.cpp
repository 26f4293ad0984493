#include "script/message/backlog_view_draw.h"

#include <algorithm>
#include <string>

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "platform/d3d9.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/message_layout.h"
#include "script/sprite/sprite.h"
#include "shell/local_text.h"

namespace {

constexpr D3DCOLOR kShadowGrey = 0x101010;
constexpr D3DCOLOR kHighlight = 0x0000A0;
constexpr D3DCOLOR kVoiceMarkColour = 0xFFFF00;
constexpr int kVoiceMarkText = 12;
constexpr int kEntryColumns = 28;
constexpr int kNameIndent = 1;
constexpr std::uint32_t kPlainFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

struct PlainVertex {
  float x, y, z, rhw;
  std::uint32_t color;
};

void FillQuad(float left, float top, float right, float bottom, D3DCOLOR colour)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || (colour >> 24) == 0) return;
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

void DrawPass(D3DFont* font, float x, float y, const D3DFont::offset_t* offsets, int count, std::u16string_view text,
              D3DCOLOR colour, D3DCOLOR* current)
{
  D3DCOLOR pending = 0;
  D3DFont::Draw(font->shared.get(), x, y, offsets, count, text.data(), text.data() + text.size(), font->scale, nullptr,
                font->flags, colour, &pending, current, &font->icon);
}

// A run in three passes: a shadow below right, a faint rim, then the text;
// the text's own colour carries on in `current`.
void DrawShadowedRun(D3DFont* font, float x, float y, std::u16string_view text, D3DCOLOR rgb, int alpha,
                     D3DCOLOR* current)
{
  const std::u16string plain = MakePlainMessageText(text, font->flags);
  D3DCOLOR ignored = 0;
  const D3DFont::offset_t below{2, 2};
  DrawPass(font, x, y, &below, 1, plain, WithAlpha(kShadowGrey, alpha), &ignored);
  const double a = alpha / 255.0;
  const D3DFont::offset_t rim[4] = {{0, 0}, {-1, -1}, {-1, 0}, {0, -1}};
  DrawPass(font, x, y, rim, 4, plain, WithAlpha(kShadowGrey, int(a * a * 255)), &ignored);
  const D3DFont::offset_t none{0, 0};
  DrawPass(font, x, y, &none, 1, text, WithAlpha(rgb, alpha), current);
}

}  // namespace

BacklogPainter::BacklogPainter() : fonts_(D3DFont::Release) {}

BacklogPainter::~BacklogPainter() { Release(); }

void BacklogPainter::Release()
{
  fonts_.Clear();
  for (ISprite*& mark : voice_marks_) {
    delete mark;
    mark = nullptr;
  }
}

D3DFont* BacklogPainter::FontFor(const FontDesc& desc, double now)
{
  if (D3DFont* font = fonts_.Find(desc, nullptr, now)) return font;
  D3DFont* font = nullptr;
  if (FAILED(D3DFont::Open(&font, desc, 0)) || !font) return nullptr;
  fonts_.Add(font, now);
  fonts_.Trim();
  return font;
}

void BacklogPainter::DrawVoiceMark(int slot, float x, float y, const MessageScreenMetrics& m, int alpha,
                                   D3DFont* text_font)
{
  if (voice_sprite_known_ < 0) {
    ISprite* probe = ISprite::Create(u"voice", 1);
    voice_sprite_known_ = probe != nullptr;
    delete probe;
  }
  if (voice_sprite_known_ == 1) {
    ISprite*& mark = voice_marks_[slot];
    if (!mark) {
      mark = ISprite::Create(u"voice", 1);
      if (!mark) return;
      mark->PlayByName("VOICE", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP, 0);
    }
    mark->x = x - m.font_size;
    mark->y = y + m.line_height;
    mark->scale_x = mark->scale_y = static_cast<float>(m.scale);
    mark->color = WithAlpha(0xFFFFFF, alpha);
    mark->Draw(true);
    return;
  }
  const char16_t* text = system_text(kVoiceMarkText);
  if (!text || !*text) return;
  D3DCOLOR current = 0;
  const D3DFont::offset_t none{0, 0};
  if (text_font)
    DrawPass(text_font, x - 3.0f * m.font_size, y - m.line_height, &none, 1, text, WithAlpha(kVoiceMarkColour, alpha),
             &current);
}

void BacklogPainter::Draw(BacklogView& view, const MessageScreenMetrics& m, const FontDesc& window_font, double now)
{
  const double progress = view.DrawProgress();
  if (!view.exists()) {
    Release();
    return;
  }
  FillQuad(0, 0, float(m.width), float(m.height), WithAlpha(0, std::min(255, int(progress * 128))));
  const std::int32_t quarter = (m.y1 - m.y0) / BacklogView::kSlots;
  if (view.selected() >= 0) {
    const float top = float(m.y0 + view.selected() * quarter);
    FillQuad(float(m.x0), top, float(m.x1), top + quarter, WithAlpha(kHighlight, std::min(255, int(progress * 192))));
  }
  const int alpha = int(progress * 255);
  const std::int32_t x = m.x0 + (m.x1 - m.x0 - kEntryColumns * m.font_size) / 2;
  D3DFont* name_font = FontFor(window_font, now);
  for (int slot = 0; slot < BacklogView::kSlots; ++slot) {
    const MessageRecord* record = view.entry(slot);
    if (!record) {
      delete voice_marks_[slot];
      voice_marks_[slot] = nullptr;
      continue;
    }
    const std::int32_t y = m.y0 + (quarter - 4 * m.line_height) / 2 + slot * quarter;
    D3DCOLOR current = 0;
    if (name_font && !record->name.empty())
      DrawShadowedRun(name_font, float(x + m.font_size * kNameIndent), float(y), record->name, 0xFFFFFF, alpha,
                      &current);
    D3DFont* font = record->font.font.lfFaceName[0] ? FontFor(record->font, now) : name_font;
    current = WithAlpha(0xFFFFFF, alpha);
    for (std::size_t line = 0; font && line < record->lines.size(); ++line)
      DrawShadowedRun(font, float(x + m.font_size * (kNameIndent - 1)), float(y + m.line_height * (line + 1)),
                      record->lines[line], current & 0xFFFFFF, alpha, &current);
    if (view.HasReplayableVoice(slot)) DrawVoiceMark(slot, float(x), float(y), m, alpha, name_font);
  }
  view.MarkDrawn();
}
