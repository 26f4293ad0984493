// The player's side of the links: the hover under the pointer, the arrow
// keys' pick, the buttons and keys that choose or cancel, and the pad
// turned into keys.
#include <algorithm>
#include <cmath>

#include "backends/input/di_application.h"
#include "foundation/data_name.h"
#include "menu_toolkit/widgets.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "script/scene/links.h"
#include "script/scenario_input.h"
#include "script/scenario_keys.h"
#include "script/scenario_process.h"
#include "script/scene/scene_objects.h"
#include "script/system_flags.h"
#include "shell/cursor_shape.h"
#include "shell/pointer_glide.h"

namespace {

constexpr uint8_t kHighlightHidden = 0;
constexpr uint8_t kHighlightShown = 255;
constexpr int32_t kHighlightAction = 7;
// Bit 30 of a WM_KEYDOWN lparam says that the key was already down before this message.
constexpr intptr_t kRepeatBit = 0x40000000;
// Bit 30 is clear here, as it is in the plain 1 sent for later pad repeats, so KeyRepeated takes
// both as fresh presses.
constexpr intptr_t kPadFirstPress = 0x4001;

// The right and bottom edges lie outside, so two rectangles that share an edge can't both contain
// the point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

int32_t GroupOf(int32_t index)
{
  const std::vector<LinkEntry>& links = Links();
  return index >= 0 && index < static_cast<int32_t>(links.size()) ? links[index].code : -1;
}

// Objects named "_" and a link's name light the hovered link: the hovered
// one's highlight goes clear, every other one shows and pulses again.
void RefreshHighlights(int32_t hovered)
{
  const std::vector<LinkEntry>& links = Links();
  const std::u16string* name =
      hovered >= 0 && hovered < static_cast<int32_t>(links.size()) ? &links[hovered].name : nullptr;
  for (SceneObjectEntry& entry : SceneObjects()) {
    if (entry.name.empty() || entry.name[0] != u'_') continue;
    const bool lit = name && same_data_name(std::u16string_view(entry.name).substr(1), *name);
    const uint8_t alpha = lit ? kHighlightHidden : kHighlightShown;
    SceneActionQueue* actions = nullptr;
    if (entry.layer) {
      SetPlaneAlpha(*entry.layer, alpha);
      actions = &entry.layer->actions;
    } else if (entry.sprite) {
      entry.sprite->color = (entry.sprite->color & 0x00FFFFFFu) | uint32_t(alpha) << 24;
      actions = &entry.sprite->actions;
    }
    // The assignment below replaces whatever is queued, so a shown highlight starts its pulse over
    // on each call; the hidden one keeps its queue.
    if (lit || !actions) continue;
    *actions = {MakeAction(kHighlightAction, 2.0f, 0.0f, 0.0, 0), MakeAction(ActionFade, 1.0f, 0.0f, 0.0, 0)};
  }
}

bool Choosable(int32_t index) { return index >= 0 && index < static_cast<int32_t>(Links().size()); }

bool KeyRepeated(intptr_t lparam) { return (lparam & kRepeatBit) != 0; }

// Moving onto another group leaves the old one and enters the new one;
// moving inside a group changes nothing.
void ChangeHover(int32_t from, int32_t to)
{
  if (from == to) return;
  const bool same_group = from >= 0 && to >= 0 && GroupOf(from) == GroupOf(to);
  if (same_group) return;
  if (from >= 0) LeaveLinkGroup(GroupOf(from));
  if (to < 0) return;
  EnterLinkGroup(GroupOf(to));
  SetCursorShape(2);
}

}  // namespace

// A hit picture layer beats any sprite, and the last hit layer in the list beats earlier ones.
// Among sprites the one whose position is nearest the cursor wins: with the cursor at (100, 100)
// and overlapping sprites at (110, 100) and (100, 130), the squared distances are 100 and 900, so
// the first is taken.
void HoverLinks(POINT cursor)
{
  const std::vector<LinkEntry>& links = Links();
  int32_t hit = -1;
  bool layer_hit = false;
  float nearest = 0;
  for (size_t i = 0; i < links.size(); ++i) {
    if (const CSprite* sprite = FindSprite(links[i].name)) {
      if (layer_hit) continue;
      RECT rect{};
      sprite->GetRect(&rect);
      if (!Inside(rect, cursor)) continue;
      const float dx = static_cast<float>(cursor.x) - sprite->x, dy = static_cast<float>(cursor.y) - sprite->y;
      const float d = dx * dx + dy * dy;
      if (hit < 0 || d < nearest) hit = static_cast<int32_t>(i), nearest = d;
    } else if (const CLayer* layer = FindLayer(links[i].name)) {
      // The layer's position is its centre: a width of 200 at x 300 covers 200 up to, but not
      // including, 400.
      const float hw = layer->layer_width / 2, hh = layer->layer_height / 2;
      const float x = static_cast<float>(cursor.x), y = static_cast<float>(cursor.y);
      if (x < layer->position[0] - hw || x >= layer->position[0] + hw || y < layer->position[1] - hh ||
          y >= layer->position[1] + hh)
        continue;
      hit = static_cast<int32_t>(i);
      layer_hit = true;
    }
  }
  LinkState& state = GetLinkState();
  ChangeHover(state.hovered, hit);
  state.hovered = hit;
  RefreshHighlights(hit);
}

int32_t PickLinkByKey(int vk, POINT cursor)
{
  const std::vector<LinkEntry>& links = Links();
  const int32_t hovered = GetLinkState().hovered;
  float rx = static_cast<float>(cursor.x), ry = static_cast<float>(cursor.y);
  // A hovered sprite is the origin of the search; for a hovered layer link the pointer stays the
  // origin.
  if (Choosable(hovered))
    if (const CSprite* sprite = FindSprite(links[hovered].name)) rx = sprite->x, ry = sprite->y;
  float ux = 0, uy = 0;
  switch (vk) {
    case vk::LEFT:
      ux = -1;
      break;
    case vk::UP:
      uy = -1;
      break;
    case vk::RIGHT:
      ux = 1;
      break;
    case vk::DOWN:
      uy = 1;
      break;
    default:
      return -1;
  }
  int32_t best = -1, nearest = -1;
  float best_score = 0, nearest_distance = 0;
  for (size_t i = 0; i < links.size(); ++i) {
    float x = 0, y = 0;
    if (static_cast<int32_t>(i) == hovered || !LinkPoint(links[i], x, y)) continue;
    const float dx = x - rx, dy = y - ry;
    const float squared = dx * dx + dy * dy;
    if (nearest < 0 || squared < nearest_distance) nearest = static_cast<int32_t>(i), nearest_distance = squared;
    // Links behind the origin or exactly beside it can't be picked by direction. What passes has a
    // squared distance above zero, which the division below needs.
    if (dx * ux + dy * uy <= 0) continue;
    const float c = (dx * ux + dy * uy) / std::sqrt(squared);
    // The squared cosine favours links straight along the key's axis. For RIGHT, a link 100 px
    // straight ahead scores 0.01 * 10000 = 100, while one at (30, 30) scores 0.51 * 1800 = 918 and
    // loses although it is closer. The extra 0.01 keeps distance counting among links that are
    // exactly in line.
    const float score = (1.01f - c * c) * squared;
    if (best < 0 || score < best_score) best = static_cast<int32_t>(i), best_score = score;
  }
  // With a hovered link and nothing in that direction the answer is -1, so the key does nothing;
  // the nearest link serves only when no link is hovered yet.
  return best >= 0 || Choosable(hovered) ? best : nearest;
}

// Only the pointer moves here; the hovered index stays as it is until HoverLinks runs.
void NavigateLinks(int vk, POINT cursor)
{
  const int32_t pick = PickLinkByKey(vk, cursor);
  float x = 0, y = 0;
  if (pick < 0 || !LinkPoint(Links()[pick], x, y)) return;
  menu2::WarpMenuPointer(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
  CancelPointerGlide();
  SetCursorShape(1);
}

// ChooseLink answers -1 both for a completed cancel and for one that isn't allowed, and the count
// drops in either case. Callers must therefore check cancel_allowed first, as OnLinkMessage does.
void CancelLinkChoice()
{
  if (ChooseLink(-1) < 0) --ScenarioInput().link_wait_count;
}

void LeaveHoveredLink()
{
  LinkState& state = GetLinkState();
  if (state.hovered < 0) return;
  ChangeHover(state.hovered, -1);
  state.hovered = -1;
  RefreshHighlights(-1);
}

bool OnLinkMessage(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  LinkState& state = GetLinkState();
  // StartLinks sets cancel_held together with cancel_allowed, so a cancel key still down from
  // before can't dismiss the links at once. PadToLinkKeys clears it after the release; until then
  // the right mouse button is ignored too.
  const bool may_cancel = state.cancel_allowed && !state.cancel_held;
  switch (message) {
    case WM_MOUSEMOVE: {
      POINT p{};
      if (menu2::ReadMenuPointer(&p)) HoverLinks(p);
      return true;
    }
    case WM_LBUTTONDOWN:
      if (Choosable(state.hovered)) ChooseLink(state.hovered);
      return true;
    case WM_RBUTTONDOWN:
      if (may_cancel) CancelLinkChoice();
      return true;
    case WM_KEYDOWN:
      break;
    default:
      return false;
  }
  switch (wparam) {
    case vk::RETURN:
      if (!KeyRepeated(lparam) && Choosable(state.hovered)) ChooseLink(state.hovered);
      return true;
    case vk::ESCAPE:
    case vk::SPACE:
      if (!KeyRepeated(lparam) && may_cancel) CancelLinkChoice();
      return true;
    case vk::LEFT:
    case vk::UP:
    case vk::RIGHT:
    case vk::DOWN: {
      // Arrow keys skip the repeat test, so a held key picks again on each repeated message.
      POINT p{};
      menu2::ReadMenuPointer(&p);
      NavigateLinks(static_cast<int>(wparam), p);
      return true;
    }
    default:
      return false;
  }
}

void PadToLinkKeys(double step)
{
  ScenarioInputState& in = ScenarioInput();
  const bool cancel_pressed = PadPressed(1);
  // The hold ends only in a call that finds pad button 1, space and escape all up.
  if (!cancel_pressed && !Down(vk::SPACE) && !Down(vk::ESCAPE)) GetLinkState().cancel_held = 0;
  in.pad_repeat = std::max(0.0, in.pad_repeat - step);
  const int32_t t = StickThreshold();
  // One key at most comes out of each call: buttons go before the stick, and the vertical axis
  // before the horizontal, so a diagonal push reads as up or down.
  uint16_t key = 0;
  if (PadPressed(0) || PadPressed(3))
    key = vk::RETURN;
  else if (cancel_pressed)
    key = vk::SPACE;
  else if (StickY() <= -t)
    key = vk::UP;
  else if (StickY() >= t)
    key = vk::DOWN;
  else if (StickX() <= -t)
    key = vk::LEFT;
  else if (StickX() >= t)
    key = vk::RIGHT;
  const bool changed = key != in.pad_key;
  // A different key, or a release, drops the remaining delay, so the next press is sent at once.
  if (changed) {
    in.pad_repeat = 0;
    in.pad_first = 1;
  }
  // A newly held key is sent immediately and then waits the first delay (0.5 without g_input);
  // after that it is sent each time the shorter interval (0.04) has run down.
  if (key != 0 && (changed || in.pad_repeat == 0)) {
    OnScenarioMessage(WM_KEYDOWN, key, in.pad_first ? kPadFirstPress : 1);
    if (in.pad_first)
      in.pad_repeat = g_input ? g_input->first_repeat_delay : 0.5;
    else
      in.pad_repeat = g_input ? g_input->repeat_interval : 0.04;
  }
  // Sending has just set a delay above zero, so the following send of a held key counts as a
  // repeat. With no key held the delay runs out and the next press is a first one again.
  in.pad_first = in.pad_repeat == 0 ? 1 : 0;
  in.pad_key = key;
}
