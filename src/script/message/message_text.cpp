/*
 * Places message text in the current window and draws it, at once or character by character.
 * WriteMessageText works out origin, pitch and colour, then hands LayoutMessageText a job whose
 * callbacks lead back to DrawMessageRun and Track. Animated text goes into the shared reveal queue
 * instead, and RevealDueCharacters later draws it through the same DrawMessageRun. g_colour_state
 * links successive runs, so the runs of a text must be drawn in order.
 */
#include "script/message/message_text.h"

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "script/message/message_font_metrics.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_window.h"
#include "script/message/read_marks.h"
#include "script/message/message_reveal.h"
#include "script/message/voices.h"
#include "script/script_services.h"
#include "shell/language_table.h"
#include "shell/local_text.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kNoLineStartText = 10, kOpeningText = 11, kIndentText = 223;
constexpr std::uint32_t kReadColour = 0xFF00C0FF;
constexpr D3DCOLOR kCoverageColour = 0xFFC0C0C0;
constexpr std::int32_t kCoverageFlags = FONT_NO_COLOR | FONT_NO_ICON;

// A colour an escape left open at the end of the last run, carried into the
// next one (0: none).
D3DCOLOR g_colour_state = 0;

void UiText(std::u16string& into, std::int32_t number)
{
  // A missing table entry leaves the rule's default untouched.
  if (const char16_t* text = get_ui_text(ui_text_table::system, number)) into = text;
}

bool SkipOrFastForward() { return scenario_reading_modes()->skip_requested(); }

void Track(std::int32_t x, std::int32_t y, const MessageFontMetrics& metrics, std::int32_t units)
{
  // Text laid out for the backlog view must not move the page's enter cursor.
  if (BacklogViewOpen()) return;
  const auto* font = dynamic_cast<const D3DMessageFont*>(&metrics);
  std::int32_t width = 0, offset = 0;
  if (font && font->font()->shared) {
    width = font->font()->shared->em;
    const std::int32_t adjust = font->font()->shared->vertical_adjust;
    // The lowest 32-bit value stands for "no adjustment" and must not reach the cursor arithmetic.
    offset = adjust == std::int32_t(0x80000000u) ? 0 : adjust;
  }
  GetMessageTextSettings().TrackEnterCursor(x, y, width, offset, units, CurrentMessageScreenMetrics().font_size);
}

void AddDrawTime(std::int32_t segments)
{
  // With no voice played and this setting on, the draw time is replaced rather than extended, so
  // auto mode waits only 1 ms for the page.
  if (!GetVoiceFlags().voice_played && settings::MsgAutoNoVoiceToSkip) {
    MessageDrawTime() = 1;
    return;
  }
  constexpr std::int32_t kDrawTimePercent = 100;
  // Each segment adds MsgAutoUnit milliseconds: a unit of 80 and 25 segments add 2000. The product
  // is formed in 64 bits before the division.
  MessageDrawTime() +=
      static_cast<std::int32_t>(std::int64_t(kDrawTimePercent) * settings::MsgAutoUnit * segments / 100);
}

}  // namespace

MessageLayoutRules CurrentLayoutRules()
{
  const INTERNATIONAL::LocalizeInfoEx& language = INTERNATIONAL::LocalizeInfoEx::instance();
  MessageLayoutRules rules;
  rules.font_size = CurrentMessageScreenMetrics().font_size;
  // The script's column setting applies to the page only; the backlog view uses the default.
  rules.columns = BacklogViewOpen() ? kTextColumnDefault : GetMessageTextSettings().column;
  rules.use_ruby = settings::MsgUseRuby != 0;
  rules.line_start_prohibition = language.wrap_first != 0;
  rules.hanging_indent = language.wrap_second != 0;
  rules.words_with_spaces = language.worddivider != 0;
  UiText(rules.no_line_start, kNoLineStartText);
  UiText(rules.opening, kOpeningText);
  UiText(rules.indent, kIndentText);
  rules.reveal_speed = GetMessageTextSettings().SecondsPerCharacter(settings::TextSpeed);
  return rules;
}

void DrawMessageRun(std::int32_t x, std::int32_t y, const MessageFontMetrics& metrics, std::uint32_t colour,
                    std::u16string_view text)
{
  const auto* adapter = dynamic_cast<const D3DMessageFont*>(&metrics);
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!adapter || !dev || text.empty()) return;
  MessageLayerSet& slot = CurrentMessageLayerSet();
  // AreaTop below relies on the window's layout points, which CreateMessageFrame sets even for a
  // window without frame.
  if (!slot.PointsComputed()) CreateMessageFrame();
  D3DFont& font = *adapter->font();
  DWORD alpha_ref = 0;
  dev->GetRenderState(D3DRS_ALPHAREF, &alpha_ref);
  dev->SetRenderState(D3DRS_ALPHAREF, 1);
  const char16_t* begin = text.data();
  const char16_t* end = begin + text.size();
  D3DCOLOR no_state = 0, ignored = 0;
  // The coverage pass ignores colours and icons and has its own colour state, so it cannot use up
  // the open colour that the second pass needs.
  D3DFont::Draw(font.shared.get(), float(x), float(y), nullptr, 0, begin, end, font.scale, nullptr,
                (font.flags & ~7) | kCoverageFlags, kCoverageColour, &no_state, &ignored, &font.icon);
  font.colour = colour;
  font.pending_colour = g_colour_state;
  D3DCOLOR current = colour;
  // Offset of the coloured half: a screen height of 720 and an area top of 520 put the glyphs 200
  // rows below their coverage.
  const std::int32_t lower = CurrentMessageScreenMetrics().height - slot.AreaTop();
  D3DFont::Draw(font.shared.get(), float(x), float(y + lower), nullptr, 0, begin, end, font.scale, nullptr, font.flags,
                font.colour, &font.pending_colour, &current, &font.icon);
  // A colour still open at the end of the run is kept for the next one; ending on the run's own
  // colour stores 0.
  g_colour_state = current != colour ? current : 0;
  dev->SetRenderState(D3DRS_ALPHAREF, alpha_ref);
}

bool WriteMessageText(std::u16string_view text, bool& page, D3DFont* font)
{
  PrepareMessagePage(page);
  if (text.empty()) return true;
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (!font) font = EnsureSlotDefaultFont();
  if (!font) return false;
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  const std::int32_t F = m.font_size;
  const MessageTextSettings& settings = GetMessageTextSettings();
  std::int32_t x0, y0;
  // Without a script position the text starts from layout point 3, pushed down by the gap when the
  // name point lies higher: F 24, p2.y 500 and p3.y 540 give y0 = 12 + 40 = 52. Otherwise the
  // planes are moved at draw time, and only room for the ruby band is left here.
  if (settings.draw_x == kTextDrawPointUnset) {
    const MessagePoint p2 = slot.points.point[2], p3 = slot.points.point[3];
    x0 = p3.x - F - (slot.face && slot.face_right ? 2 * F : 0);
    y0 = F / 2 + (p2.y < p3.y ? p3.y - p2.y : 0);
  } else {
    const std::int32_t q = 4 * F / 9, r = RubyBandHeight(F);
    x0 = r - q;
    y0 = r;
  }
  const std::int32_t height = font->shared ? std::abs(font->shared->description.font.lfHeight) : F;
  // The pitch grows with a font larger than F: height 36, line height 32 and F 24 give 44. Two
  // lines already on the page then move y0 down by 88.
  const std::int32_t pitch = height + m.line_height - F;
  y0 += std::max(0, slot.page_lines) * pitch;
  const bool read = settings::MsgAlreadyColor && !ReadMarks().current_unread;
  const std::uint32_t colour = read ? kReadColour : slot.text_colour;
  const MessageLayoutRules rules = CurrentLayoutRules();
  font->colour = colour;
  // An open colour does not pass from one text to the next.
  g_colour_state = 0;
  MessageLayoutJob job;
  job.x0 = x0;
  job.y0 = y0;
  job.pitch = pitch;
  job.text = text;
  job.colour = colour;
  job.font = MessageFontOf(font);
  job.ruby_font = MessageFontOf(SlotRubyFont(slot));
  const auto draw = [](std::int32_t x, std::int32_t y, const MessageFontMetrics& f, std::uint32_t c,
                       std::u16string_view t) { DrawMessageRun(x, y, f, c, t); };
  const auto track = [](std::int32_t x, std::int32_t y, const MessageFontMetrics& f, std::int32_t units) {
    Track(x, y, f, units);
  };
  job.draw = draw;
  job.track = track;
  job.animate = !SkipOrFastForward() && rules.reveal_speed > 0;
  job.reveal = &PendingCharacters();
  const MessageLayoutResult result = LayoutMessageText(job, rules);
  // A count of -1, left by SetSpeakerName, is raised to 0 first; otherwise three new lines would
  // count as two.
  slot.page_lines = std::max(0, slot.page_lines) + result.lines;
  AddDrawTime(result.segments);
  return result.ok;
}

void RevealDueCharacters(double clock)
{
  RevealQueue& pending = PendingCharacters();
  // If the texture cannot be drawn to, the records keep their times and are tried again on the
  // next call.
  if (!TextAppearing() || !BeginMessageTexture()) return;
  for (RevealRecord& record : pending.records) {
    if (record.time < 0 || record.time > clock) continue;
    // A negative time marks the record as drawn. At clock 0.5, a record at 0.48 is drawn and one
    // at 0.52 waits; a record without font is only marked.
    record.time = -1;
    if (record.font) DrawMessageRun(record.x, record.y, *record.font, record.colour, record.text);
  }
  D3D_SetRenderTarget(nullptr);
}
