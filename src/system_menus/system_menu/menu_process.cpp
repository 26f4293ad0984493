/*
 * Covers the running scene with one shared process for as long as something owns it. Construction
 * copies the back buffer, then records and changes the state of pop-ups, balloons and sprites;
 * destruction puts that state back from the records. Pages reach the process through
 * GetSystemMenuProcess and register hooks whose handles share ownership of it. Update and
 * OnMessage both feed DispatchMessageHooks, while Draw paints the copied frame blurred and
 * darkened.
 */
#include "system_menus/system_menu/menu_process.h"

#include "backends/d3d_app.h"
#include "backends/d3d_plane.h"
#include "backends/state_scope.h"
#include "menu_toolkit/balloon.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/menu_item.h"
#include "menu_toolkit/popup_menu.h"
#include "menu_toolkit/popup_menu_shared.h"
#include "menu_toolkit/toolkit_lock.h"
#include "menu_toolkit/widgets.h"
#include "script/sprite/sprite.h"
#include "shell/main_thread_requests.h"
#include "system_menus/system_menu/menu_environment.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr UINT kRefreshNotice = 1046;
constexpr uint32_t kPopupDisplayOnly = 0x0002, kPopupSuspended = 0x8000;
constexpr uint32_t kBalloonHidden = 0x4;
constexpr uint32_t kSpriteOwnFlag = 0x1, kSpritePlaying = 0x8;
constexpr int kBlurCopies = 5;

// Weak, so that this slot never keeps the process alive by itself.
std::weak_ptr<toplevel_t>& live_process()
{
  static std::weak_ptr<toplevel_t> process;
  return process;
}

// A clear bit becomes 1, not 0, which keeps it apart from the 0 of an unfilled popup_record;
// put_bit reads only the sign.
int stored_bit(uint32_t flags, uint32_t bit) { return (flags & bit) ? -1 : 1; }

void put_bit(uint32_t& flags, uint32_t bit, int stored)
{
  if (stored < 0)
    flags |= bit;
  else
    flags &= ~bit;
}

template <class List, class T>
bool listed(const List& list, T* item)
{
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// At 1920 x 1080 the scale is 1.5, so the offset is 1.5 x 1.25 x 1.5 = 2.8125.
float MenuBlurOffset(int32_t width, int32_t height)
{
  const double scale = std::min(width / 1280.0, height / 720.0);
  return static_cast<float>(scale * 1.25) * 1.5f;
}

// The caller owns the returned plane and has to Release it; toplevel_t does so in its destructor.
D3DPlane* CaptureMenuBackground()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return nullptr;
  IDirect3DSurface9* back_buffer = nullptr;
  if (FAILED(device->GetBackBuffer(0, 0, 0, &back_buffer)) || !back_buffer) return nullptr;
  D3DSURFACE_DESC bb{};
  back_buffer->GetDesc(&bb);
  // Halving rounds down, so the plane's scale is later worked out from both sizes: a back buffer
  // 1281 wide gives w = 640 and a scale of about 2.0016, where a flat 2 would leave the last
  // column uncovered.
  const uint32_t w = bb.Width / 2, h = bb.Height / 2;
  auto* plane = new D3DPlane();
  bool captured = w > 0 && h > 0 && SUCCEEDED(plane->CreateTexture(w, h, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, true));
  if (captured) {
    IDirect3DSurface9* level = nullptr;
    auto* texture = static_cast<IDirect3DTexture9*>(plane->texture->texture);
    captured = SUCCEEDED(texture->GetSurfaceLevel(0, &level)) && level &&
               SUCCEEDED(device->StretchRect(back_buffer, nullptr, level, nullptr, D3DTEXF_LINEAR));
    // GetSurfaceLevel added a reference, which must be dropped whether or not the copy succeeded.
    if (level) level->Release();
  }
  back_buffer->Release();
  if (!captured) {
    plane->Release();
    return nullptr;
  }
  plane->SetName(u"System menu BG");
  plane->texture->SetName(u"System menu BG");
  plane->scale[0] = float(bb.Width) / float(w);
  plane->scale[1] = float(bb.Height) / float(h);
  plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  return plane;
}

toplevel_t::toplevel_t() : CProcess("SystemMenu")
{
  background = CaptureMenuBackground();
  freeze_scene();
  ResyncMenuInput();
}

toplevel_t::~toplevel_t()
{
  // The scene's flags come back first, then the input is re-read for it. A refresh notice seen
  // while the menu stood is posted once more at the very end, however many arrived, so that it is
  // handled with the scene restored.
  restore_scene();
  if (background) background->Release();
  background = nullptr;
  ResyncMenuInput();
  if (pending_refresh_notice) PostMainThreadRequest(kRefreshNotice, 0, 0);
}

void toplevel_t::freeze_scene()
{
  for (CMenu* popup : CMenu::List()) {
    // A pop-up that already has a record is skipped: recording it again would save the frozen
    // flags and the dimmed colours as if they were its own.
    auto [it, fresh] = popup_states.try_emplace(popup);
    if (!fresh) continue;
    popup_record& record = it->second;
    record.display_only = stored_bit(popup->flags, kPopupDisplayOnly);
    record.suspended = stored_bit(popup->flags, kPopupSuspended);
    popup->flags |= kPopupDisplayOnly | kPopupSuspended;
    for (int i = 0; i < popup->GetItemCount(); ++i) {
      CMenu::SItem& item = popup->GetItem(i);
      record.colours[i] = item.colour;
      item.colour = menu2::DimColor(item.colour);
    }
    record.restore = true;
  }

  // A hidden menu on top of the root list: every widget of the scene below
  // lies in a lower group and takes no input while the pages are open.
  placeholder = std::shared_ptr<menu2::CMenu2>(new menu2::CMenu2({0, 0}, {0, 0}, nullptr));
  placeholder->shown = false;
  menu2::CWidgets& root = menu2::GetRootWidgets();
  root.NewTopGroup(placeholder.get());
  // Nor is any of them drawn over the darkened copy of the frame, which
  // shows them already.
  root.lowest_drawn_group = placeholder->GetGroup();

  // Kept as a bare pointer, so restore_scene looks it up in the live list before using it.
  saved_active_popup = CMenu::GetActive();
  for (CBalloon* balloon : CBalloon::List()) {
    // The map holds whether the balloon was visible, the inverse of its hidden flag.
    balloon_states[balloon] = (balloon->flags & kBalloonHidden) == 0;
    balloon->flags |= kBalloonHidden;
  }
  for (ISprite* sprite : ISprite::Live()) {
    sprite_states[sprite] = {(sprite->flags & kSpriteOwnFlag) != 0, (sprite->flags & kSpritePlaying) != 0};
    sprite->flags &= ~(kSpriteOwnFlag | kSpritePlaying);
  }
}

void toplevel_t::restore_scene()
{
  // The live lists are walked here, not the saved maps: an object destroyed while the menu was
  // open leaves a stale key behind, which is only compared and never dereferenced. Objects created
  // since then have no record and stay as they are.
  for (ISprite* sprite : ISprite::Live()) {
    auto it = sprite_states.find(sprite);
    if (it == sprite_states.end()) continue;
    // Bits are only added back. A sprite that had neither bit when frozen keeps whatever it has
    // now.
    if (it->second.first) sprite->flags |= kSpriteOwnFlag;
    if (it->second.second) sprite->flags |= kSpritePlaying;
  }
  sprite_states.clear();
  for (CBalloon* balloon : CBalloon::List()) {
    auto it = balloon_states.find(balloon);
    if (it == balloon_states.end()) continue;
    if (it->second)
      balloon->flags &= ~kBalloonHidden;
    else
      balloon->flags |= kBalloonHidden;
  }
  balloon_states.clear();
  // A process made while this one stood has raised it further: that one
  // lets every group be drawn again when it ends.
  menu2::CWidgets& root = menu2::GetRootWidgets();
  if (placeholder && root.lowest_drawn_group == placeholder->GetGroup()) root.lowest_drawn_group = 0;
  placeholder.reset();

  // The pop-up that was active before gets activated again if it still exists. Otherwise the
  // choice falls on the last restored pop-up in list order, because each restored one overwrites
  // to_activate.
  const std::vector<CMenu*>& popups = CMenu::List();
  const bool keep_active = saved_active_popup && listed(popups, saved_active_popup);
  CMenu* to_activate = keep_active ? saved_active_popup : nullptr;
  for (CMenu* popup : popups) {
    auto it = popup_states.find(popup);
    if (it == popup_states.end()) continue;
    popup_record& record = it->second;
    if (record.restore) {
      put_bit(popup->flags, kPopupDisplayOnly, record.display_only);
      put_bit(popup->flags, kPopupSuspended, record.suspended);
      // The item count may have shrunk since the freeze, so colours saved for indices past the end
      // are dropped.
      for (auto& [index, colour] : record.colours)
        if (index < popup->GetItemCount()) popup->GetItem(index).colour = colour;
      if (!keep_active) to_activate = popup;
    }
    record = popup_record{};
  }
  popup_states.clear();
  if (to_activate && listed(CMenu::List(), to_activate)) {
    to_activate->Activate();
    CMenu::ResetHold();
  }
}

bool toplevel_t::DispatchMessageHooks(void* window, UINT message, WPARAM wparam, LPARAM lparam)
{
  // Entries are never erased while the process lives, so the iterator stays
  // valid; the hook is called through a copy because closing its page
  // empties the entry. A hook that closed the last page, and with it this
  // process, answers false: nothing of the process is touched after that.
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    // An empty function marks a hook that was unregistered; its key stays in the map.
    if (!it->second) continue;
    const MessageHook hook = it->second;
    if (!hook(window, message, wparam, lparam)) return false;
  }
  return true;
}

int32_t toplevel_t::Update(double step)
{
  // The step travels by address, so a hook may read it only during the call. The result is 1 when
  // every hook let the update through and 0 when one stopped it.
  return DispatchMessageHooks(nullptr, kMenuUpdateMessage, 0, reinterpret_cast<LPARAM>(&step)) ? 1 : 0;
}

int32_t toplevel_t::OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  // The notice is noted even if a hook swallows the message below, since the destructor relies on
  // this flag.
  if (message == kRefreshNotice) pending_refresh_notice = true;
  return DispatchMessageHooks(window, message, wparam, lparam) ? 1 : 0;
}

void toplevel_t::Draw()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  state_scope_t states;
  states.render(D3DRS_LIGHTING, FALSE);
  states.render(D3DRS_ALPHAREF, 0);
  states.render(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  states.render(D3DRS_FOGENABLE, FALSE);
  states.render(D3DRS_CULLMODE, D3DCULL_CCW);
  states.render(D3DRS_SPECULARENABLE, FALSE);
  states.render(D3DRS_STENCILENABLE, FALSE);
  states.render(D3DRS_ZENABLE, TRUE);
  states.render(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  states.render(D3DRS_SEPARATEALPHABLENDENABLE, FALSE);
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_ALPHATESTENABLE, FALSE);
  states.render(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  states.sampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  states.sampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  states.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  states.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  states.stage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  states.stage(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  states.stage(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  states.stage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  states.stage(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  states.stage(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  states.stage(0, D3DTSS_TEXCOORDINDEX, 0);
  states.stage(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  device->SetTexture(0, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  if (!background) return;

  // The copy has half the size of the screen, so it is enlarged with linear filtering instead of
  // the point sampling set above; this inner scope limits the change to the background.
  state_scope_t filters;
  filters.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  filters.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  D3DSURFACE_DESC bb{};
  IDirect3DSurface9* back_buffer = nullptr;
  // If the back buffer cannot be had, bb stays zero, the offset becomes 0 and four of the copies
  // fall on the centre one: darkened, but not blurred.
  if (SUCCEEDED(device->GetBackBuffer(0, 0, 0, &back_buffer)) && back_buffer) {
    back_buffer->GetDesc(&bb);
    back_buffer->Release();
  }
  const float d = MenuBlurOffset(int32_t(bb.Width), int32_t(bb.Height));
  const float offsets[kBlurCopies][2] = {
      {0.5f, 0.5f}, {0.5f, 0.5f + d}, {0.5f, 0.5f - d}, {0.5f + d, 0.5f}, {0.5f - d, 0.5f}};
  const float saved[2] = {background->position[0], background->position[1]};
  // Each copy is blended at alpha 32/255 over the black just cleared. Five of them leave 1 - (1 -
  // 32/255)^5, about 49 percent, of the frame's brightness, so changing the alpha or the number of
  // copies changes the darkness too.
  background->color = (background->color & 0x00FFFFFFu) | (32u << 24);
  background->flags |= D3DPlane::FLAG_COLOR_DIRTY;
  for (const auto& offset : offsets) {
    background->position[0] = offset[0];
    background->position[1] = offset[1];
    background->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
    background->Draw(false);
  }
  // The plane is left fully opaque and at its former position, and the dirty flags make it rebuild
  // both on its next use.
  background->color |= 0xFF000000u;
  background->position[0] = saved[0];
  background->position[1] = saved[1];
  background->flags |= D3DPlane::FLAG_COLOR_DIRTY | D3DPlane::FLAG_TRANSFORM_DIRTY;
}

std::shared_ptr<toplevel_t> GetSystemMenuProcess()
{
  // Once the last owner has let go, lock() fails even while the old process is still in its
  // destructor, and a new one is made.
  if (std::shared_ptr<toplevel_t> live = live_process().lock()) return live;
  auto process = std::make_shared<toplevel_t>();
  live_process() = process;
  return process;
}

std::unique_ptr<message_hook_handle> RegisterMessageHook(const std::weak_ptr<toplevel_t>& process, MessageHook hook)
{
  auto handle = std::make_unique<message_hook_handle>();
  // Building a shared_ptr from an expired weak_ptr throws, so this happens before anything is
  // added to the hooks.
  handle->process = std::shared_ptr<toplevel_t>(process);
  if (!hook) return handle;
  // Keys count down from -1, so the newest hook has the smallest key and comes first in the
  // ordered map. A hook registered during a dispatch sorts before the current position and is
  // first called for the next message.
  handle->key = --handle->process->hook_counter;
  handle->process->hooks[handle->key] = std::move(hook);
  return handle;
}

void UnregisterMessageHook(std::unique_ptr<message_hook_handle> handle)
{
  if (!handle) return;
  if (handle->process) {
    auto it = handle->process->hooks.find(handle->key);
    // Emptied, not erased: a dispatch may be standing on this very entry and still has to step
    // past it.
    if (it != handle->process->hooks.end()) it->second = nullptr;
  }
  // This may drop the last reference and destroy the process, so it comes after the work on the
  // map.
  handle->process.reset();
}
