/*
 * Runs the title screen as a process. Each update posts the frame's input as messages, ages
 * animations and effects, and acts on a choice; the message handler turns messages into hover,
 * press and choice indices in the shared title state. A choice made by a message is therefore
 * carried out by a later update, which calls the item's script. Drawing reads the same state, and
 * its result can be captured to a layer before the process is released or goes idle. One process
 * exists at a time, and its destruction also destroys the title state.
 */
#include "system_menus/title/title_process.h"

#include <cmath>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "foundation/file_layer.h"
#include "menu_toolkit/popup_menu.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "script/scenario_input.h"
#include "script/scene/scene_layers.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "shell/cursor_shape.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "shell/window_proc.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_balloon.h"
#include "system_menus/title/title_input.h"
#include "system_menus/title/title_item_draw.h"
#include "system_menus/title/title_pointer.h"
#include "system_menus/title/title_recollection.h"
#include "system_menus/title/title_state.h"

namespace {

constexpr int32_t kLayers = 16;
// The effects are drawn just before this layer, so layers 0 to 7 lie under them and 8 to 15 over
// them.
constexpr int32_t kEffectLayer = 8;
// Radians per unit of hover time; the absolute sine makes one pulse last about 1.05 units.
constexpr double kGlowPulse = 3.0;
// Typed at the title, it counts every gallery file as seen for this run.
constexpr std::string_view kUnlockWord = "seeitall";

CTitleProcess* g_process = nullptr;
// Cleared at the start of an update and set by any drawing, so the update can tell whether the
// picture was already drawn.
bool g_drawn = false;

// The right and bottom edges are outside, so touching items never share a point.
bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The topmost item under the point that passes the test, -1 for none.
template <class Test>
int32_t item_at(const title_state& state, POINT p, Test test)
{
  // Runs from the end because later items of a layer are drawn over earlier ones.
  for (std::size_t i = state.items.size(); i-- > 0;) {
    const title_item& item = *state.items[i];
    if (inside(item.screen, p) && test(item)) return static_cast<int32_t>(i);
  }
  return -1;
}

const title_item* item_of(const title_state& state, int32_t index)
{
  // Indices may be -1 or past the end; both give null.
  return index >= 0 && static_cast<std::size_t>(index) < state.items.size() ? state.items[index].get() : nullptr;
}

void set_hover(title_state& state, int32_t hover)
{
  // An unchanged hover keeps its time, so moving within an item restarts neither the glow nor the
  // wait for the balloon.
  if (hover == state.hover) return;
  state.hover = hover;
  state.hover_time = 0.0;
  CloseTitleBalloon();
}

// The script of a name, or the innermost frame's file when it has none.
std::u16string script_path(const std::u16string& name)
{
  std::u16string path = ScriptResourcePath(name);
  if (file_exists(path.c_str())) return path;
  const std::u16string* frame = GetScriptFrameName(0);
  return frame ? ScriptResourcePath(*frame) : path;
}

bool call_script(const std::u16string& name, const std::string& label)
{
  ResetWheel();
  const std::u16string path = script_path(name);
  return CallScriptEntry(&path, label);
}

void click(UINT down, UINT up)
{
  // Posted rather than handled here, so a click by key takes the same path through OnMessage as
  // one by mouse.
  PostTitleMouse(down);
  PostTitleMouse(up);
}

void on_key(title_state& state, UINT key, POINT pointer)
{
  if (TitleInputLocked()) return;
  // With a popup menu active, these two keys do not move the title's cursor.
  if ((key == vk::UP || key == vk::DOWN) && CMenu::GetActive() != nullptr) return;
  if (key == vk::APPS) key = vk::ESCAPE;
  const cursor_action action = state.cursor.OnKey(static_cast<int32_t>(key), pointer);
  switch (action.kind) {
    case cursor_action::move:
      MoveTitlePointer(action.point);
      break;
    case cursor_action::move_and_click:
      MoveTitlePointer(action.point);
      click(WM_LBUTTONDOWN, WM_LBUTTONUP);
      break;
    case cursor_action::click_left:
      click(WM_LBUTTONDOWN, WM_LBUTTONUP);
      break;
    case cursor_action::click_right:
      click(WM_RBUTTONDOWN, WM_RBUTTONUP);
      break;
    default:
      break;
  }
}

void on_mouse_move(title_state& state, POINT p)
{
  const int32_t before = state.hover;
  // While an item is pressed only that item can be hovered, so dragging over its neighbours does
  // not light them up.
  const int32_t hover = item_at(
      state, p, [&](const title_item& item) { return state.pressed < 0 || &item == item_of(state, state.pressed); });
  set_hover(state, hover);
  const title_item* item = item_of(state, hover);
  const bool choosable = item != nullptr && item->decide != -1;
  SetCursorShape(choosable ? 2 : 1);
  // Sounds on entering an item, not on each move within it.
  if (choosable && hover != before) PlaySystemSound(u"se004");
}

void on_left_up(title_state& state, POINT p)
{
  // The press recorded the topmost item of any kind, but this finds the topmost one that can be
  // chosen. If an item without a decide value covers a choosable one, the two differ and nothing
  // is chosen.
  const int32_t found = item_at(state, p, [](const title_item& item) { return item.decide != -1; });
  if (found >= 0 && found == state.pressed) {
    // The chosen index is used up by the next update with the title on top, while the selected one
    // stays for drawing.
    state.selected = state.chosen = found;
    set_hover(state, found);
    SetScriptVariable("Result", state.items[found]->decide);
    PlaySystemSound(u"se001");
  } else if (found >= 0) {
    set_hover(state, found);
  } else {
    set_hover(state, item_at(state, p, [](const title_item&) { return true; }));
  }
  // Cleared last, as the comparison above still needs it.
  state.pressed = -1;
}

void set_title_render_state(IDirect3DDevice9Ex* dev)
{
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetRenderState(D3DRS_ZENABLE, 0);
  dev->SetRenderState(D3DRS_LIGHTING, 0);
  dev->SetRenderState(D3DRS_FOGENABLE, 0);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // Texture times vertex colour in both colour and alpha; the tint, dimming and fading of items
  // depend on it.
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  dev->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  dev->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  // At scale 1 texels fall on pixels, and point sampling keeps them sharp.
  const uint32_t filter = main_window::game_area.scale == 1.0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
}

}  // namespace

CTitleProcess::CTitleProcess() : CProcess("Title") {}

CTitleProcess::~CTitleProcess()
{
  // Compared first, because the pointer may already be cleared or name another process.
  if (g_process == this) g_process = nullptr;
  CloseTitleBalloon();
  CloseRecollectionMenu();
  DestroyTitleState();
}

int32_t CTitleProcess::Update(double step)
{
  g_drawn = false;
  if (typed_characters_end_with(kUnlockWord)) {
    // Without clearing, the word would match again on the next update.
    clear_typed_characters();
    UnlockGallery();
  }
  // Comes first because the effective step drives everything after it: while skipping, a step of
  // 0.016 counts as 0.16 for hover time, animations and effects.
  const double effective = TranslateTitleInput(step);
  title_state* state = TitleState();
  if (state) {
    state->hover_time += effective;
    for (auto& item : state->items) AdvanceTitleAnimations(*item, effective);
  }
  scenario_effects()->update(effective);
  if (state && state->exit_requested) {
    // Captured before the release, since the destructor destroys the state that drawing needs;
    // nothing after it may use that state.
    CaptureTitleScreen(nullptr);
    ReleaseTitleProcess();
    return 1;
  }
  if (CProcess::IsTop("Title") && state) {
    const title_item* chosen = item_of(*state, state->chosen);
    if (chosen && !chosen->script_label.empty()) {
      // Copied, so that both hold even if the item list changes while the script is called.
      const std::u16string name = chosen->script_name;
      const std::string label = chosen->script_label;
      state->last_chosen = state->chosen;
      // Cleared before the call so that one choice calls its script once. Choices by the right
      // button come this way too.
      state->chosen = -1;
      CloseTitleBalloon();
      call_script(name, label);
      CaptureTitleScreen(nullptr);
    }
    const int32_t choice = TakeRecollectionChoice();
    if (choice >= 0) {
      SetScriptVariable("Result", choice);
      CloseTitleBalloon();
      CloseRecollectionMenu();
      if (call_script(u"title", "_mecall")) DrawTitleScreen();
    }
  }
  // Another process covers the title, so its picture is kept in a layer and the process goes idle
  // until ActivateTitle. A capture made above sets g_drawn, which puts this off to the next
  // update.
  if (!g_drawn && !CProcess::IsTop("Title") && !CProcess::IsTop("SystemMenu")) {
    CaptureTitleScreen(nullptr);
    active = 0;
    visible = 0;
  }
  return 1;
}

void CTitleProcess::Draw() { DrawTitleScreen(); }

int32_t CTitleProcess::OnMessage(void*, uint32_t message, uintptr_t wparam, intptr_t)
{
  title_state* state = TitleState();
  if (state == nullptr || frame_control.paused || RecollectionMenuOpen()) return 1;
  // Hit tests use the pointer as it is now, not the point carried by the message.
  POINT p{-1, -1};
  TitleIo().read_pointer(&p);
  const bool locked = TitleInputLocked();
  switch (message) {
    case WM_KEYDOWN:
      on_key(*state, static_cast<UINT>(wparam), p);
      return 0;
    case WM_MOUSEMOVE:
      on_mouse_move(*state, p);
      return 0;
    case WM_LBUTTONDOWN:
      // Repeated downs are ignored until the button comes up, so the pressed item stays that of
      // the first.
      if (locked || state->left_held) return 0;
      state->left_held = 1;
      state->pressed = item_at(*state, p, [](const title_item&) { return true; });
      if (state->pressed >= 0) set_hover(*state, state->pressed);
      return 0;
    case WM_LBUTTONUP:
      // Cleared even under the lock; otherwise the next press would be taken for a repeat.
      state->left_held = 0;
      if (!locked) on_left_up(*state, p);
      return 0;
    case WM_RBUTTONDOWN: {
      if (locked || state->right_held) return 0;
      state->right_held = 1;
      // Acts on the press, without waiting for the release, and takes the topmost item with a
      // cancel value even beneath others.
      const int32_t found = item_at(*state, p, [](const title_item& item) { return item.cancel != -1; });
      if (found >= 0) {
        state->chosen = found;
        SetScriptVariable("Result", state->items[found]->cancel);
        PlaySystemSound(u"se002");
      }
      return 0;
    }
    case WM_RBUTTONUP:
      state->right_held = 0;
      return 0;
    default:
      return 1;
  }
}

CTitleProcess* TitleProcess() { return g_process; }

void ExecTitle()
{
  if (g_process == nullptr) g_process = new CTitleProcess();
  if (TitleState() == nullptr) return;
  SetScriptVariable("Result", 0);
  RefreshTitlePointer();
}

void ReleaseTitleProcess()
{
  CTitleProcess* process = g_process;
  // Cleared before the release, so code run by it no longer finds this process.
  g_process = nullptr;
  if (process) process->Release();
}

void ActivateTitle()
{
  RefreshTitlePointer();
  // A button still held from before must come up before it can act on the title.
  LockTitleInput();
  if (g_process) g_process->active = g_process->visible = 1;
}

void DrawTitleScreen()
{
  g_drawn = true;
  IDirect3DDevice9Ex* dev = d3d_device();
  const title_state* state = TitleState();
  if (dev == nullptr) return;
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  if (state == nullptr) return;
  set_title_render_state(dev);
  const title_item* hover = item_of(*state, state->hover);
  const title_item* selected = item_of(*state, state->selected);
  const bool selected_drawn = selected && selected->images[kTitleSelected];
  // An item both hovered and selected is drawn as selected if it has that image, else as hovered.
  const bool hover_drawn = hover && hover->images[kTitleHover] && !(hover == selected && selected_drawn);
  std::vector<const title_item*> layer_items;
  for (int32_t layer = 0; layer < kLayers; ++layer) {
    if (layer == kEffectLayer) {
      // The effects may leave other device states behind, so the title's are set again after they
      // draw.
      if (scenario_effects()->draw(*dev)) set_title_render_state(dev);
    }
    layer_items.clear();
    for (const auto& item : state->items) {
      if (item->layer != layer) continue;
      // Left out here because it is drawn after all layers, on top; without its own hover image it
      // stays in its layer.
      if (item.get() == hover && hover->images[kTitleHover]) continue;
      if (item.get() == selected && selected_drawn) continue;
      layer_items.push_back(item.get());
    }
    DrawTitleItems(layer_items, kTitleNormal, 0.0f, state->hover_time);
  }
  if (hover_drawn)
    DrawTitleItems({&hover, 1}, kTitleHover,
                   static_cast<float>(std::fabs(std::sin(kGlowPulse * state->hover_time)) * 255.0), state->hover_time);
  // Last of all, over the hovered item, with a steady glow instead of a pulse.
  if (selected_drawn) DrawTitleItems({&selected, 1}, kTitleSelected, 255.0f, state->hover_time);
}

void CaptureTitleScreen(const char16_t* layer)
{
  // Drawn afresh, so the layer receives the current state and not the last frame's picture.
  DrawTitleScreen();
  CaptureToLayer(layer, nullptr, 1.0f, 0);
}
