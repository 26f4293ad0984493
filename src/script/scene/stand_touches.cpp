/*
 * Keeps click areas and idle calls for scene layers and checks them once a frame. Both kinds are
 * registered through EntryFor, which makes a layer's entry on first use. UpdateStandTouches reads
 * the input unless something blocks the reactions, and RunStandTouches then tests it against the
 * layers and calls the script functions. Positions are taken from the layer at the time of the
 * check, so the areas follow a moving picture.
 */
#include "script/scene/stand_touches.h"

#include <algorithm>
#include <cmath>

#include "menu_toolkit/widgets.h"
#include "platform/input/virtual_keys.h"
#include "script/scenario_keys.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/scene/select_menu.h"
#include "script/script_engine.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"

namespace {

StandTouchEntry& EntryFor(const std::u16string& layer)
{
  // The current layer is resolved now, so a later change of it doesn't move the entry. The
  // returned reference holds only until the list next grows.
  const std::u16string name = layer.empty() ? SceneState().current_layer : layer;
  if (StandTouchEntry* entry = FindStandTouchEntry(name)) return *entry;
  StandTouches().push_back({name, {}, {}});
  return StandTouches().back();
}

}  // namespace

bool StandReactionsBlocked()
{
  return Choices().running || menu2::GetRootWidgets().balloon || shell_system_menu()->page_open() ||
         scenario_backlog()->view_open();
}

namespace {

bool Inside(const TouchArea& area, const CLayer& layer, int32_t x, int32_t y)
{
  // The layer's scale widens the area but doesn't move its centre. An offset of 50 on a layer at
  // 250 with width 100 and scale 2 covers x from 200 up to, but not including, 400.
  const float cx = area.x + layer.position[0], cy = area.y + layer.position[1];
  const float half_w = area.width * layer.scale[0] * 0.5f, half_h = area.height * layer.scale[1] * 0.5f;
  return x >= int32_t(std::trunc(cx - half_w)) && x < int32_t(std::trunc(cx + half_w)) &&
         y >= int32_t(std::trunc(cy - half_h)) && y < int32_t(std::trunc(cy + half_h));
}

void CallScriptGlobal(const std::string& function)
{
  if (const ScriptEngine* engine = CurrentScriptEngine())
    CallLuaGlobal(engine->lua, function.c_str(), nullptr, 0, nullptr);
}

}  // namespace

StandTouchInput ReadStandTouchInput()
{
  StandTouchInput input;
  POINT p{};
  menu2::ReadMenuPointer(&p);
  input.cursor_x = p.x, input.cursor_y = p.y;
  input.click = MousePressed(0);
  input.activity = MouseMoved() || DirectionFired();
  return input;
}

std::vector<StandTouchEntry>& StandTouches()
{
  static std::vector<StandTouchEntry> entries;
  return entries;
}

StandTouchEntry* FindStandTouchEntry(const std::u16string& layer)
{
  const std::u16string& name = layer.empty() ? SceneState().current_layer : layer;
  for (StandTouchEntry& entry : StandTouches())
    if (entry.layer == name) return &entry;
  return nullptr;
}

void AddStandTouchArea(const std::u16string& layer, const std::string& function, float x, float y, float width,
                       float height)
{
  const double s = main_window::game_area.scale;
  double dx = x, dy = y;
  // An offset of 0.25 becomes 320 and, at a screen scale of 1.5, 480; an offset of exactly 1 is
  // one pixel. Width and height are always pixels.
  if (std::fabs(dx) < 1) dx *= 1280;
  if (std::fabs(dy) < 1) dy *= 720;
  EntryFor(layer).areas.push_back({function, float(dx * s), float(dy * s), float(width * s), float(height * s)});
}

void AddStandIdleCall(const std::u16string& layer, const std::string& function, double seconds)
{
  EntryFor(layer).idle_calls.push_back({function, seconds, seconds});
}

void UpdateStandTouches(double step)
{
  // While reactions are blocked the idle times stand still; they are neither counted down nor
  // reset.
  if (StandTouches().empty() || StandReactionsBlocked()) return;
  RunStandTouches(step, ReadStandTouchInput(), CallScriptGlobal);
}

// A called function may change the scene and the list: each step looks its
// entry and layer up again.
void RunStandTouches(double step, const StandTouchInput& input, StandTouchCall call)
{
  const RECT& screen = main_window::game_area.rect;
  const bool inside = input.cursor_x >= screen.left && input.cursor_x < screen.right && input.cursor_y >= screen.top &&
                      input.cursor_y < screen.bottom;
  std::vector<StandTouchEntry>& entries = StandTouches();
  // Walks by index because a called function may add entries and move the list's storage.
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::u16string name = entries[i].layer;
    const CLayer* layer = FindLayer(name);
    if (!layer) {
      // The index steps back so that the entry sliding into this place is checked next; at 0 it
      // wraps round and the loop's increment brings it back to 0.
      entries.erase(entries.begin() + std::ptrdiff_t(i--));
      continue;
    }
    // Only a fully opaque layer reacts, so a picture that is still fading takes no clicks and its
    // idle times start over.
    const bool open = (layer->color >> 24) == 255;
    if (open && input.click && inside) {
      // A copy, since a called function may change the areas. Where areas overlap, each one under
      // the cursor is called.
      const std::vector<TouchArea> areas = entries[i].areas;
      for (const TouchArea& area : areas) {
        layer = FindLayer(name);
        if (layer && Inside(area, *layer, input.cursor_x, input.cursor_y)) call(area.function);
      }
    }
    // A call may have removed this entry or put another in its place, so index and name are tested
    // before every step.
    for (size_t k = 0; i < entries.size() && entries[i].layer == name && k < entries[i].idle_calls.size(); ++k) {
      IdleCall& idle = entries[i].idle_calls[k];
      if (!open || input.activity || input.click) {
        idle.remaining = idle.period;
        continue;
      }
      idle.remaining = std::max(0.0, idle.remaining - step);
      if (idle.remaining > 0) continue;
      // Set before the call, after which the reference may no longer be valid. The function
      // therefore repeats every period while the player stays idle; a period of 0 calls it every
      // frame.
      idle.remaining = idle.period;
      // The name is copied so that it outlives the entry if the function removes it.
      call(std::string(idle.function));
    }
  }
}
