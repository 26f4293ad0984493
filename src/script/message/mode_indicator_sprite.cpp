#include "script/message/mode_indicator_sprite.h"

#include "backends/d3d_plane.h"
#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "platform/clock.h"
#include "script/message/message_font_metrics.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_text.h"
#include "script/message/mode_animation.h"
#include "script/message/mode_indicator.h"
#include "script/script_services.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "shell/local_text.h"

#include <utility>

namespace {

constexpr int kSpritePathKind = 5;
constexpr const char16_t* kIndicatorSprite = u"wait";
constexpr std::int32_t kWaitGlyphText = 9;
constexpr std::uint32_t kTried = 1, kShown = 2;

ISprite* g_indicator = nullptr;
std::uint32_t g_mode = 0;
bool g_visible = false;
ModeAnimation g_animation;

bool SpriteFileExists()
{
  // Looked up once and kept for the whole run, because without a sprite each draw comes back here
  // through CreateModeIndicator.
  static const bool exists = file_exists(make_resource_path(resource_path_kinds, kSpritePathKind, kIndicatorSprite));
  return exists;
}

bool SwitchedOff()
{
  const EnterCursorSwitches& switches = GetEnterCursorSwitches();
  return !switches.shown || switches.removed;
}

}  // namespace

bool CreateModeIndicator()
{
  // Set before the early return, so a creation counts as tried even when it makes no sprite.
  g_mode = kTried | kShown;
  if (SwitchedOff() || !SpriteFileExists()) return true;
  ReleaseModeIndicator();
  // ReleaseModeIndicator has just zeroed the bits, so they are set again.
  g_mode = kTried | kShown;
  g_indicator = ISprite::Create(kIndicatorSprite, 1);
  if (!g_indicator) return false;
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  const MessagePoint p = CurrentMessageLayerSet().points.point[1];
  g_indicator->x = float(p.x);
  g_indicator->y = float(p.y);
  g_indicator->scale_x = g_indicator->scale_y = float(m.scale);
  g_indicator->filter = m.scale == 1.0 ? 1 : 2;
  // A follow-on or end mark left from an earlier sprite must not reach the new one.
  g_animation = {};
  g_indicator->PlayByName("STANDARD", ISprite::FLAG_LOOP, 0);
  // Gives a mode that is already running its animation at once, but only if g_visible is set;
  // otherwise the call does nothing.
  RefreshModeIndicator();
  return true;
}

void ReleaseModeIndicator()
{
  // The pointer is emptied as it is deleted, so releasing twice does no harm.
  delete std::exchange(g_indicator, nullptr);
  g_mode = 0;
}

bool ModeIndicatorShown() { return g_indicator ? g_visible : (g_mode & kShown) != 0; }

bool ModeIndicatorTried() { return (g_mode & kTried) != 0; }

void ShowModeIndicator(bool shown)
{
  g_visible = shown;
  g_mode = shown ? (g_mode | kShown) : (g_mode & ~kShown);
}

void RefreshModeIndicator() { RefreshModeIndicator(g_indicator, g_visible, g_animation); }

void DrawModeIndicator()
{
  if (SwitchedOff()) {
    // g_visible is kept, so once the cursor is switched on again the next draw makes a sprite with
    // the same visibility.
    delete std::exchange(g_indicator, nullptr);
    return;
  }
  // The result can be ignored: if no sprite comes of it, the pointer stays null and the glyph
  // branch below takes over.
  if (!g_indicator) CreateModeIndicator();
  const MessageLayerSet& slot = CurrentMessageLayerSet();
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  ModeIndicatorPlace place;
  place.enter_point = slot.points.point[1];
  // While a skip is requested the cursor stands at the window's fixed point instead of following
  // the text.
  place.follow_text = GetEnterCursorSwitches().follow_text && !scenario_reading_modes()->skip_requested();
  place.plane_x = slot.word ? slot.word->position[0] : m.x0;
  place.plane_y = slot.word ? slot.word->position[1] : m.y0;
  // The same plane position goes in here and is added to the result in ModeIndicatorPosition, so
  // the two must agree.
  place.enter_cursor = GetMessageTextSettings().EnterCursorPos(m, place.plane_x, place.plane_y);
  place.has_sprite = g_indicator != nullptr;
  place.face_on_right = slot.face && slot.face_right;
  const MessagePoint p = ModeIndicatorPosition(place, m.base_size);
  if (g_indicator) {
    // Runs for a hidden sprite too, so a finished BEGIN or END still gets its follow-on.
    WatchModeIndicator(g_indicator, g_visible, g_animation);
    g_indicator->x = float(p.x);
    g_indicator->y = float(p.y);
    if (g_visible) g_indicator->Draw(true);
    return;
  }
  // The font is dereferenced below, so without one no glyph can be drawn.
  if (!(g_mode & kShown) || !slot.default_font) return;
  const char16_t* glyph = get_ui_text(ui_text_table::system, kWaitGlyphText);
  if (!glyph) return;
  const MessagePoint at = ModeIndicatorGlyphPosition(p, m.base_size, m.scale, std::uint32_t(GetPreciseTime() * 1000));
  DrawMessageRun(at.x, at.y, *MessageFontOf(slot.default_font), 0xFFFFFFFF, glyph);
}
