/*
 * Carries script message text to the current window and sets the waits that follow a page. Queued
 * lines stay in the window's slot until EndPage flushes them through ShowMessageText, which
 * records each line in the backlog and the page text, draws the name plate and writes the line to
 * the message texture. Speaker, font and colour are read from the slot at the flush, not when a
 * line is queued. EndPage raises g_new_page and g_page_flag only after its flush, so they act on
 * the first line of the next page.
 */
#include "script/message/message_page.h"

#include "backends/d3d_font.h"
#include "backends/d3d_plane.h"
#include "backends/direct_sound.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/clock.h"
#include "script/message/message_font_metrics.h"
#include "script/message/message_fonts.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_reveal.h"
#include "script/message/message_text.h"
#include "script/message/message_window.h"
#include "script/message/backlog.h"
#include "script/message/message_controls.h"
#include "script/message/message_buttons.h"
#include "script/message/read_marks.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/message/name_styles.h"
#include "script/message/voices.h"
#include "script/replay_state.h"
#include "script/scenario_input.h"
#include "script/script_engine.h"
#include "script/script_services.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "shell/font_sets.h"
#include "shell/settings.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

std::u16string g_page_text;
bool g_new_page = true;   // the next text starts the page text anew
bool g_page_flag = true;  // the next page start clears the texture

MessageFontCache& FontCache()
{
  static MessageFontCache cache(CloseMessageFont);
  return cache;
}

// The plate starts the page, so the text written after it keeps it.
void DrawNamePlate(MessageLayerSet& slot, D3DFont* font)
{
  // Preparing the page here uses up the clear request. With g_page_flag lowered, the prepare step
  // inside WriteMessageText no longer asks for a clear that would wipe the plate.
  PrepareMessagePage(g_page_flag);
  g_page_flag = false;
  const NameStyle& style = GetNameStyle(NameStyles(), slot.speaker);
  const std::u16string shown = FormatSpeakerName(style, slot.speaker);
  if (!shown.empty()) {
    const D3DMessageFont& metrics = *MessageFontOf(font);
    const MessagePoint p2 = slot.points.point[2], p3 = slot.points.point[3];
    // The name is centred on point 2, shifted by the style's offset in units of the font size:
    // p2.x 100, font size 24, offset 1 and a name 60 wide give 100 + 24 - 30 = 94.
    const std::int32_t x = p2.x + CurrentMessageScreenMetrics().font_size * style.offset - metrics.Width(shown) / 2;
    DrawMessageRun(x, p2.y < p3.y ? 0 : p3.y - p2.y, metrics, style.colour, shown);
  }
  // A leading '*' marks the plate as done, so later lines of the page neither draw it again nor
  // change the backlog entry's name.
  slot.speaker = u"*";
}

void LogFailedText(std::u16string_view text)
{
  if (!GetSystemFlag(DebugMsgFlag)) return;
  debug_log("");
  debug_log_w(u"%S:%S: warning. %s", "script", "_text", std::u16string(text).c_str());
  GetMessageBacklog().DumpBacklog(nullptr);
  debug_log("");
}

// Null becomes an empty string, so SetMessageFrame can compare names directly.
std::u16string Wide(const char* text) { return text ? utf8_to_u16(text) : std::u16string(); }

}  // namespace

const std::u16string& PageText() { return g_page_text; }
void ClearPageText() { g_page_text.clear(); }

void QueueMessageText(std::u16string text) { CurrentMessageLayerSet().pending_lines.push_back(std::move(text)); }

void ClearMessageFontCache() { FontCache().Clear(); }

D3DFont* GetMessageFont()
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  D3DFont* default_font = EnsureSlotDefaultFont();
  if (!default_font) return nullptr;
  const FontDesc default_desc = DefaultMessageFontDesc();
  if (FontDescEqual(slot.font_desc, default_desc, default_desc.font.lfHeight)) return default_font;
  if (D3DFont* cached = FontCache().Find(slot.font_desc, default_font, GetPreciseTime())) return cached;
  FontDesc desc = slot.font_desc;
  D3DFont* font = nullptr;
  // A font that fails to open is not cached, so the next call tries again; meanwhile the text uses
  // the default font.
  if (FAILED(D3DFont::OpenShared(desc, &font, 0)) || !font) return default_font;
  // Pending records point to the font metrics they will be drawn with, so old fonts may only be
  // trimmed while no record is queued.
  if (PendingCharacters().records.empty()) FontCache().Trim();
  FontCache().Add(font, GetPreciseTime());
  return font;
}

bool ShowMessageText(std::u16string_view text)
{
  const std::u16string line(text);
  MessageLayerSet& slot = CurrentMessageLayerSet();
  MessageBacklog& backlog = GetMessageBacklog();
  const bool backlog_open = BacklogViewOpen();
  if (!backlog_open) {
    // An empty speaker overwrites the entry's name as well; only the '*' mark leaves it alone.
    if (slot.speaker.empty() || slot.speaker[0] != u'*') backlog.current().name = slot.speaker;
    backlog.AppendLine(line);
  }
  // During a replay each line replaces the page text instead of extending it.
  if (g_new_page || Replaying()) {
    g_new_page = false;
    g_page_text.clear();
  }
  g_page_text += line;
  D3DFont* font = GetMessageFont();
  if (font && font->shared && !backlog_open) backlog.current().font = font->shared->description;
  std::int32_t& draw_time = MessageDrawTime();
  // The time before this line is added: the first line of a page counts from the auto interval,
  // later ones from the time gathered so far.
  const std::int32_t t = slot.page_lines > 0 ? draw_time : settings::MsgAutoInterval;
  bool ok = false;
  if (font && BeginMessageTexture()) {
    // The plate waits until the texture can be drawn to. If that fails the speaker stays unmarked,
    // and a later line draws the plate.
    if (!slot.speaker.empty() && slot.speaker[0] != u'*') DrawNamePlate(slot, font);
    ok = WriteMessageText(line, g_page_flag, font);
    // A line that lengthens the draw time adds at least the auto interval, and never less than 200
    // ms. With t 1000, an interval of 500 and a new draw time of 1300, the gain of 300 is raised
    // to 500 and the result is 1500.
    if (t < draw_time) draw_time = t + std::max(std::max(200, settings::MsgAutoInterval), draw_time - t);
  }
  if (!ok) LogFailedText(line);
  return ok;
}

void FlushPendingTexts()
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  // The queue is emptied before the loop, so a line queued while these are shown cannot invalidate
  // the iteration; it waits for the next flush.
  std::vector<std::u16string> lines = std::exchange(slot.pending_lines, {});
  for (const std::u16string& line : lines) ShowMessageText(line);
}

void SetMessageFrame(const char* frame, const char* back, bool force)
{
  const std::u16string frame_name = Wide(frame), back_name = Wide(back);
  MessageLayerSet& current = CurrentMessageLayerSet();
  if (!force && frame_name == current.frame_name && back_name == current.back_name) return;
  current.frame_name = frame_name;
  current.back_name = back_name;
  // Only the current window's names change, but both windows lose their frame, back picture and
  // points together. CreateMessageFrame and the drawing code rebuild them when next needed.
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    delete std::exchange(slot.frame, nullptr);
    if (slot.back_plane) std::exchange(slot.back_plane, nullptr)->Release();
    slot.ClearPoints();
  }
  // The buttons were made from a frame sprite that is now deleted, so they are reset without one.
  GetMessageButtons().Make(nullptr, {});
}

void EndPage(std::int32_t page, double time, bool record)
{
  save_point_service& save_points = *scenario_save_points();
  save_points.count_page();
  // The read mark goes to the script on top of the engine's stack; with no engine or an empty
  // stack nothing is marked.
  if (record)
    if (const ScriptEngine* engine = CurrentScriptEngine(); engine && !engine->stack.empty())
      MarkMessageRead(ReadMarks(), engine->stack.back().path, page);
  FlushPendingTexts();
  save_points.mark_snapshot();
  GetVoiceFlags().stop_before_next = true;
  MessageLayerSet& slot = CurrentMessageLayerSet();
  // The flush needs the speaker for the plate, so the name is cleared only afterwards.
  slot.speaker.clear();
  g_new_page = g_page_flag = true;

  ScenarioInputState& in = ScenarioInput();
  in.wait_remaining = 0;
  in.page_wait = 1;
  in.voice_end_time = 0;
  if (in.strict_wait == 1) in.strict_wait = -1;
  in.saved_page_wait = 1;
  GetMessageButtons().UpdateMessageButtons();
  RefreshModeIndicator();
  ShowModeIndicator(true);

  const double c = GetMessageTextSettings().SecondsPerCharacter(settings::TextSpeed);
  // The queue's clock is already one character past the last one, so one step is taken off. A
  // clock of 1.05 s at 0.05 s per character gives r = 1000 ms; an empty queue gives 0.
  const double revealed = PendingCharacters().clock - c;
  const std::int32_t r = revealed < 0 ? 0 : std::int32_t(revealed * 1000);
  const std::int32_t draw_time = MessageDrawTime();
  // An explicit time counts from the last character's appearance: r 1000 and a time of 2 s wait
  // 3000 ms. It takes precedence over auto mode.
  if (time > 0) {
    in.wait_remaining = std::uint32_t(r + std::int64_t(time * 1000));
    in.text_remaining_time = time;
  } else if (GetSystemFlag(MsgAutoMode)) {
    const std::vector<DSSound*>& voices = PlayingVoices();
    const bool voice_playing = !voices.empty() && voices.front() && (voices.front()->GetStatus() & DSBSTATUS_PLAYING);
    std::int32_t wait = settings::MsgAutoInterval;
    // A playing voice leaves just the interval. Without one, the wait also covers the reveal and
    // the draw time: r 1000, interval 1500 and draw time 2000 give max(2500, 2000) = 2500 ms.
    if (!voice_playing)
      wait =
          settings::MsgAutoNoVoiceToSkip ? std::max(0, draw_time) : std::max(r + settings::MsgAutoInterval, draw_time);
    in.auto_wait = wait;
    in.wait_remaining = std::uint32_t(std::max(0, wait));
  }
  ShowMessageLayersNow();
  ShowModeIndicator(!GetSystemFlag(DisableInput) && slot.page_lines > 0);
}

void SetSpeakerName(std::u16string_view name)
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (!name.empty() && name[0] == u'#') {
    std::int32_t n = 0;
    std::size_t i = 1;
    const bool negative = i < name.size() && name[i] == u'-';
    if (negative || (i < name.size() && name[i] == u'+')) ++i;
    // Reading stops once n reaches 100000000, so at most nine significant digits count and n
    // cannot overflow. "#-12" asks for word -12, and "#" without digits for word 0.
    for (; i < name.size() && name[i] >= u'0' && name[i] <= u'9' && n < 100000000; ++i) n = n * 10 + (name[i] - u'0');
    slot.speaker = GetGlobalWord(negative ? -n : n);
  } else if (!name.empty() && name[0] == u'*') {
    slot.speaker.clear();
  } else {
    slot.speaker = name;
  }
  // -1 counts as zero lines when the next text is placed, and keeps the window hidden unless
  // MultiMsg is set.
  slot.page_lines = -1;
  ClearMessageTexture(slot);
  if (slot.face) std::exchange(slot.face, nullptr)->Release();
}

void SetMessageFont(const MessageFontRequest& request)
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  const FontDesc language = DefaultMessageFontDesc();
  const FontDesc followed = FollowedMessageFontDesc();
  // The player's font applies only when the script names no face and the player's choice differs
  // from the language font.
  const bool player_font = request.face.empty() && !FontDescEqual(followed, language, language.font.lfHeight);
  FontDesc desc = player_font ? followed : language;
  slot.font_follows_default = request.face.empty();
  if (!request.face.empty()) {
    std::fill(std::begin(desc.font.lfFaceName), std::end(desc.font.lfFaceName), u'\0');
    // At most 31 characters are copied into the zeroed array, which leaves the terminator in
    // place.
    std::copy_n(request.face.begin(), std::min<std::size_t>(request.face.size(), 31), desc.font.lfFaceName);
  }
  if (request.weight >= 0) desc.font.lfWeight = request.weight;
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  desc.font.lfHeight = static_cast<std::int32_t>(float(m.font_size) * float(request.scale));
  desc.font.lfItalic = request.italic;
  desc.font.lfUnderline = request.underline;
  desc.font.lfStrikeOut = request.strike_out;
  if (!player_font) desc.flags = desc.font.lfWeight != language.font.lfWeight || (language.flags & 3) ? 3 : 4;
  slot.font_desc = desc;
  // Each channel keeps its low 8 bits and alpha is full: 255, 128, 0 gives 0xFFFF8000, while a red
  // of 300 wraps to 44.
  slot.text_colour = 0xFF000000u | std::uint32_t(request.red & 255) << 16 | std::uint32_t(request.green & 255) << 8 |
                     std::uint32_t(request.blue & 255);
}

void ApplyMessageFont(const FontDesc& font)
{
  SetPlayerMessageFont(font);
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    // Windows whose script named a face keep it. The others take the new description, but height,
    // italic, underline and strike-out come from their old one; the weight does not.
    if (!slot.font_follows_default) continue;
    FontDesc desc = FollowedMessageFontDesc();
    desc.font.lfHeight = slot.font_desc.font.lfHeight;
    desc.font.lfItalic = slot.font_desc.font.lfItalic;
    desc.font.lfUnderline = slot.font_desc.font.lfUnderline;
    desc.font.lfStrikeOut = slot.font_desc.font.lfStrikeOut;
    slot.font_desc = desc;
  }
}

std::int32_t CurrentTextFontSize()
{
  const std::int32_t height = CurrentMessageLayerSet().font_desc.font.lfHeight;
  return height < 1 ? CurrentMessageScreenMetrics().font_size : height;
}
